#pragma once

#include "platform/toolkit/navigation/ViewController.h"

namespace toolkit {

class PopoverView;

/// Hears of a tap outside a popover; a dismissal by code is not reported.
class PopoverControllerDelegate {
public:
    virtual bool popoverControllerShouldDismissPopover(const Ref<PopoverController>&) { return true; }
    virtual void popoverControllerDidDismissPopover(const Ref<PopoverController>&) {}

protected:
    ~PopoverControllerDelegate() = default;
};

/// Shows a screen in a floating card that points at its origin. The card follows the screen's preferred size and
/// stays inside the window and above the keyboard. A visible popover keeps itself alive.
class PopoverController final : public Object {
public:
    explicit PopoverController(const Ref<ViewController>& contentViewController);

    Ref<ViewController> contentViewController() const { return _content; }
    void setDelegate(Weak<PopoverControllerDelegate> delegate) { _delegate = std::move(delegate); }
    bool isPopoverVisible() const { return static_cast<bool>(_view.lock()); }

    /// `view` must be in a window.
    void presentPopoverFromRectInViewAnimated(Rect rect, const Ref<View>& view, bool animated);
    void dismissPopoverAnimated(bool animated);

    /// Asks the content for its preferred size again before the next frame.
    void setNeedsResize();

private:
    friend class PopoverView;

    Ref<ViewController> _frontViewController() const;
    Size _contentSize() const;
    void _didTapOutside();

    Ref<ViewController> _content;
    Weak<PopoverControllerDelegate> _delegate;
    Weak<PopoverView> _view;
};

} // namespace toolkit
