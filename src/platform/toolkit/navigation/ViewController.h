#pragma once

#include "platform/toolkit/views/InterfaceOrientation.h"
#include "platform/toolkit/views/View.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class BarButtonItem;
class ModalPresentation;
class NavigationController;
class NavigationItem;
class PopoverController;

/// How much a presented screen covers. On a phone every sheet fills the window.
enum class ModalPresentationStyle {
    FullScreen = 0,
    /// A card in the middle of the dimmed window.
    FormSheet = 2,
    /// Covers only the presenter's navigation controller, popover or sheet.
    CurrentContext = 3,
    /// The current context inside a popover or a sheet, a form sheet elsewhere.
    ContextOrFormSheet = 18,
};

/// How a presented screen comes and goes. Either slide enters upwards and leaves downwards.
enum class ModalTransition { None = 0, CrossDissolve = 6, SlideUp = 8, SlideDown = 9 };

/// One screen: owns a lazily loaded view, hears when it comes and goes, and may contain or present other screens.
/// One that no container shows appears and disappears as its view enters and leaves a window.
class ViewController : public Responder, public ViewOwner {
public:
    using Completion = std::function<void()>;

    ViewController();

    Ref<Responder> nextResponder() const override;

    /// The view, loaded on first use.
    Ref<View> view();
    /// Replaces the view; one that is on screen hands its place to the new one.
    virtual void setView(const Ref<View>& view);
    bool isViewLoaded() const { return static_cast<bool>(_view); }
    Ref<View> viewIfLoaded() const { return _view; }
    /// Must call `setView`. The default makes a plain view the size of the application frame.
    virtual void loadView();
    virtual void viewDidLoad() {}

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}
    /// For a host to call when its application returns to the foreground.
    virtual void applicationDidResume() {}

    /// For containers: sends the "will" hook to this screen and its children. A screen that is already
    /// in the wanted state hears nothing, and an unfinished transition is ended first, so the hooks always pair up.
    void beginAppearanceTransitionAnimated(bool isAppearing, bool animated);
    /// Sends the "did" hook that matches the transition begun.
    void endAppearanceTransition();
    /// True from `viewWillAppear` until `viewWillDisappear`.
    bool isAppearingOrAppeared() const;

    const std::string& title() const { return _title; }
    /// Also sets the title of the navigation item.
    virtual void setTitle(const std::string& title);

    bool isEditing() const { return _editing; }
    void setEditing(bool editing) { setEditingAnimated(editing, false); }
    virtual void setEditingAnimated(bool editing, bool animated);
    /// A bar item that reads Edit or Done and toggles the editing state.
    Ref<BarButtonItem> editButtonItem();

    const std::vector<Ref<ViewController>>& childViewControllers() const { return _children; }
    Ref<ViewController> parentViewController() const { return _parent.lock(); }
    /// A child whose view is loaded appears, disappears and rotates with its parent.
    void addChildViewController(const Ref<ViewController>& child);
    void removeFromParentViewController();

    /// The nearest containing navigation controller. A popped screen keeps it until it has disappeared.
    Ref<NavigationController> navigationController() const;
    virtual Ref<NavigationItem> navigationItem();
    const std::vector<Ref<BarButtonItem>>& toolbarItems() const { return _toolbarItems; }
    void setToolbarItems(std::vector<Ref<BarButtonItem>> items) { setToolbarItemsAnimated(std::move(items), false); }
    void setToolbarItemsAnimated(std::vector<Ref<BarButtonItem>> items, bool animated);
    /// The tint of a navigation controller's bars while this screen is on top of it. Nothing leaves them the tint
    /// that they inherit, so that a screen that has gone takes its tint with it. On a navigation controller it is
    /// also the tint of its own bars under any screen that sets none.
    const std::optional<Color>& barTintColor() const { return _barTintColor; }
    void setBarTintColor(const std::optional<Color>& color);
    bool hidesBottomBarWhenPushed() const { return _hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { _hidesBottomBarWhenPushed = hides; }

    ModalPresentationStyle modalPresentationStyle() const { return _modalPresentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { _modalPresentationStyle = style; }
    /// Whether screens presented in the current context from inside this one cover this one and no more.
    bool definesPresentationContext() const { return _definesPresentationContext; }
    void setDefinesPresentationContext(bool defines) { _definesPresentationContext = defines; }

    /// Shows a screen modally; when one is presented already, the new one goes on top of it.
    virtual void presentViewControllerWithTransitionCompletion(const Ref<ViewController>& controller,
                                                               ModalTransition transition, Completion completion = {});
    void presentViewControllerAnimatedCompletion(const Ref<ViewController>& controller, bool animated,
                                                 Completion completion = {});
    /// Dismisses what this screen presents or, when it presents nothing, the presented screen that it is part of.
    void dismissViewControllerWithTransitionCompletion(ModalTransition transition, Completion completion = {});
    void dismissViewControllerAnimatedCompletion(bool animated, Completion completion = {});
    /// What this screen, or a container of it, presents.
    Ref<ViewController> presentedViewController() const;
    /// The screen covered by the presentation that this one is part of.
    Ref<ViewController> presentingViewController() const;

    /// The size wanted inside a popover; zero leaves the choice to the popover.
    virtual Size preferredContentSize();
    /// Also makes a surrounding popover ask for the size again.
    virtual void setPreferredContentSize(Size size);
    /// Makes a surrounding popover, or a form sheet that fits its content, ask for the size again.
    void preferredContentSizeDidChange();
    /// Whether a form sheet of this screen is as tall as its preferred content, up to the room on the screen, instead
    /// of the standard height. What does not fit is left to the screen to scroll.
    virtual bool formSheetFitsContent() const { return _formSheetFitsContent; }
    void setFormSheetFitsContent(bool fits) { _formSheetFitsContent = fits; }
    /// The popover that shows this screen, a container of it, or the screen that it covers in the current context.
    Ref<PopoverController> popoverController() const;
    bool isInPopover() const;
    /// Whether a tap outside the popover leaves it open while this screen is showing.
    virtual bool isModalInPopover() const { return _modalInPopover; }
    void setModalInPopover(bool modal) { _modalInPopover = modal; }

    InterfaceOrientation interfaceOrientation() const;
    /// By default all four on a tablet and all but upside-down on a phone.
    virtual InterfaceOrientationMask supportedInterfaceOrientations();
    virtual bool shouldAutorotate() { return true; }
    /// Asks the window to follow the device again after `shouldAutorotate` has refused.
    static void attemptRotationToDeviceOrientation();
    virtual void willRotateToInterfaceOrientationDuration(InterfaceOrientation, double /*duration*/) {}
    /// Sent once the view has its new size.
    virtual void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation, double /*duration*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation) {}

    /// For windows: the frontmost screen that fills the window, whose answers decide about rotation.
    Ref<ViewController> viewControllerForRotation();
    /// For windows: visits this screen, its showing children and what they present, to deliver the rotation hooks.
    void forEachRotatingViewController(const std::function<void(ViewController&)>& visit);

protected:
    ~ViewController() override;

    /// The children that appear, disappear and rotate with this screen: by default all whose view is loaded.
    virtual std::vector<Ref<ViewController>> showingChildViewControllers() const;

private:
    friend class ModalPresentation;
    friend class NavigationController;
    friend class PopoverController;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    void viewWillMoveToWindow(const Ref<Window>& window) override;
    void viewDidMoveToWindow(const Ref<Window>& window) override;
    void _beginOwnAppearanceTransition(bool isAppearing, bool animated);
    void _endOwnAppearanceTransition();
    bool _isShownByContainer() const;
    Ref<ViewController> _outermostContainer();
    Ref<ModalPresentation> _enclosingPresentation() const;
    Ref<ModalPresentation> _coveringPresentation() const;
    void _updateEditButtonItem();

    Ref<View> _view;
    bool _isLoadingView = false;
    Appearance _appearance = Appearance::Disappeared;
    bool _appearanceIsAnimated = false;
    bool _followsWindow = false;
    std::string _title;
    bool _editing = false;
    Ref<BarButtonItem> _editButtonItem;
    Weak<ViewController> _parent;
    std::vector<Ref<ViewController>> _children;
    Ref<NavigationItem> _navigationItem;
    std::vector<Ref<BarButtonItem>> _toolbarItems;
    std::optional<Color> _barTintColor;
    bool _formSheetFitsContent = false;
    bool _hidesBottomBarWhenPushed = false;
    ModalPresentationStyle _modalPresentationStyle = ModalPresentationStyle::FullScreen;
    bool _definesPresentationContext = false;
    Ref<ModalPresentation> _presentation;
    Weak<ModalPresentation> _presentedBy;
    Weak<PopoverController> _popover;
    Size _preferredContentSize;
    bool _modalInPopover = false;
};

} // namespace toolkit
