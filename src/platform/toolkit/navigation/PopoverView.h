#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

class PopoverArrow;
class PopoverController;

/// Covers the window for a popover: places its card and arrow, and reports taps beside them. It owns its controller.
class PopoverView final : public View {
public:
    PopoverView(const Ref<PopoverController>& controller, const Ref<View>& content, Size initialSize);

    const Ref<View>& card() const { return _card; }
    /// The rectangle is followed as the view moves, for as long as the view stays in the window.
    void pointAt(const Rect& rect, const Ref<View>& view);

    /// A card that is dimmed goes without its arrow, which would stay bright.
    void setShowsArrow(bool shows);

    void layoutSubviews() override;
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    bool keyPressed(const KeyEvent& event) override;

private:
    Rect _room() const;

    const Ref<PopoverController> _controller;
    const Ref<View> _shadow;
    const Ref<View> _card;
    const Ref<PopoverArrow> _arrow;
    Weak<View> _anchorView;
    Rect _anchorInView;
    Rect _anchor;
    /// The size of the window at the last layout; only changes within the same window are animated.
    Size _placedIn;
    Subscription _keyboardObservation;
};

} // namespace toolkit
