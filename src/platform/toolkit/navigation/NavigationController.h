#pragma once

#include "platform/toolkit/navigation/NavigationBar.h"
#include "platform/toolkit/navigation/Toolbar.h"
#include "platform/toolkit/navigation/ViewController.h"

namespace toolkit {

/// A stack of screens of which the top one shows between an opaque navigation bar and an optional toolbar.
/// The stack changes at once, before any screen hears of it; a running transition is cut short by the next one.
class NavigationController : public ViewController {
public:
    explicit NavigationController(const Ref<ViewController>& rootViewController = nullptr);

    const std::vector<Ref<ViewController>>& viewControllers() const { return _stack; }
    void setViewControllers(std::vector<Ref<ViewController>> controllers);
    Ref<ViewController> topViewController() const;
    /// What is presented over the stack, else its top.
    Ref<ViewController> visibleViewController() const;

    virtual void pushViewControllerAnimated(const Ref<ViewController>& controller, bool animated);
    /// Returns the popped screen. The root stays, and a pop asked for from the `viewWillDisappear` of a screen that
    /// is being popped is ignored, so that a screen and its owner may both ask.
    virtual Ref<ViewController> popViewControllerAnimated(bool animated);
    /// Does nothing for a screen that is not in the stack.
    void popToViewControllerAnimated(const Ref<ViewController>& controller, bool animated);
    void popToRootViewControllerAnimated(bool animated);

    Ref<NavigationBar> navigationBar() const { return _navigationBar; }
    bool isNavigationBarHidden() const { return _navigationBarHidden; }
    void setNavigationBarHidden(bool hidden) { setNavigationBarHiddenAnimated(hidden, false); }
    void setNavigationBarHiddenAnimated(bool hidden, bool animated);

    /// Holds the top screen's toolbar items. It is hidden at first, and stays away from a screen that has no items.
    Ref<Toolbar> toolbar() const { return _toolbar; }
    bool isToolbarHidden() const { return _toolbarHidden; }
    void setToolbarHidden(bool hidden) { setToolbarHiddenAnimated(hidden, false); }
    void setToolbarHiddenAnimated(bool hidden, bool animated);

    void loadView() override;
    /// The top screen's size with the bars around it.
    Size preferredContentSize() override;
    /// Also when the screen on top fits its content.
    bool formSheetFitsContent() const override;
    bool isModalInPopover() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() override;
    bool shouldAutorotate() override;

protected:
    std::vector<Ref<ViewController>> showingChildViewControllers() const override;

private:
    friend class ViewController;

    void _changeStack(std::vector<Ref<ViewController>> stack, bool animated);
    void _showTop(bool animated);
    void _beginTransition(bool animated);
    void _addPage(bool underLeavingPage);
    void _showBarsOfTop(NavigationBar::Transition transition);
    void _slide(bool isPop);
    void _endTransition();
    void _releasePoppedChildren();
    bool _contains(const Ref<ViewController>& controller) const;
    void _toolbarItemsDidChange(const ViewController& controller, bool animated);
    void _barTintDidChange(const ViewController& controller);
    void _tintBarsOfTop();
    void _updateToolbar(bool animated);
    bool _showsToolbar() const;
    float _heightAbove() const;
    float _heightBelow() const;
    Rect _pageFrame() const;
    void _layOutBars();
    void _updateBars(bool animated);

    std::vector<Ref<ViewController>> _stack;
    /// The screen whose view is in place, and the one that is still sliding out.
    Ref<ViewController> _shown;
    Ref<ViewController> _leaving;
    Ref<View> _shownPage;
    Ref<View> _leavingPage;
    Ref<NavigationBar> _navigationBar;
    Ref<Toolbar> _toolbar;
    bool _navigationBarHidden = false;
    bool _toolbarHidden = true;
    bool _isChangingTop = false;
    bool _ignoresPops = false;
    /// Set for a change of the stack made by a hook of the change before it; holds whether to animate.
    std::optional<bool> _pendingChange;
    int _transitionCount = 0;
};

} // namespace toolkit
