/*
 * Runs a screen's life: loads its view on demand, steps it through the appearance states, and
 * keeps its links to children and presentations. A container drives appearance with begin and end
 * calls; a screen that nothing shows takes the same path when its view changes windows. Questions
 * about navigation, popovers and presentations are answered by climbing the parent links. Hooks
 * may run code that releases the screen or changes its children, so several methods hold a
 * reference to themselves and loop over copies.
 */
#include "platform/toolkit/navigation/ViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/navigation/ModalPresentation.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

namespace toolkit {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

// Events go on to whatever contains the view. It reads `_view` directly, so that asking does not
// load the view.
Ref<Responder> ViewController::nextResponder() const
{
    return _view ? _view->superview() : nullptr;
}

Ref<View> ViewController::view()
{
    if (_view)
        return _view;

    // Reached while loading only if `loadView` asks for the view before setting it, which would
    // otherwise recurse without end. Once the view is set, the return above answers, so
    // `viewDidLoad` can use `view()` freely.
    require(!_isLoadingView, "loadView must set the view before it uses it");
    _isLoadingView = true;
    loadView();
    _isLoadingView = false;
    require(isViewLoaded(), "loadView must set the view");
    viewDidLoad();
    return _view;
}

void ViewController::setView(const Ref<View>& view)
{
    if (view == _view)
        return;

    // The old view loses its owner before it is removed, and the new one gets its owner after it
    // is inserted. Swapping views on screen is therefore not taken for the screen leaving and
    // entering the window, and sends no appearance hooks. Setting null just removes the old view.
    if (const Ref<View> old = std::exchange(_view, view)) {
        old->setOwner(nullptr);
        if (const auto superview = old->superview(); superview && view) {
            view->setFrame(old->frame());
            view->setAutoresizingMask(old->autoresizingMask());
            superview->insertSubviewAboveSubview(view, old);
        }
        old->removeFromSuperview();
    }
    if (view)
        view->setOwner(this);
}

void ViewController::loadView()
{
    const auto view = make<View>(Application::shared().applicationFrame());
    view->setAutoresizingMask(Autoresizing::FlexibleSize);
    setView(view);
}

void ViewController::beginAppearanceTransitionAnimated(bool isAppearing, bool animated)
{
    // A screen covered in context passes the transition to the one covering it, which stands in
    // its place. Under any other covering presentation nothing is sent, because this screen stays
    // hidden either way.
    if (!_presentation || !_presentation->coversPresenter())
        _beginOwnAppearanceTransition(isAppearing, animated);
    else if (_presentation->isInContext())
        _presentation->presented()->beginAppearanceTransitionAnimated(isAppearing, animated);
}

void ViewController::endAppearanceTransition()
{
    const Ref<ViewController> self(this);
    // Looked up before the hooks run, as they may dismiss the presentation. Ending both is
    // harmless: a screen with no transition under way ignores the call.
    const auto standIn = _presentation && _presentation->isInContext() ? _presentation->presented() : nullptr;
    _endOwnAppearanceTransition();
    if (standIn)
        standIn->endAppearanceTransition();
}

void ViewController::_beginOwnAppearanceTransition(bool isAppearing, bool animated)
{
    if (isAppearing == isAppearingOrAppeared())
        return;

    const Ref<ViewController> self(this);
    // A reversal halfway completes the first transition: a screen that is still appearing gets
    // `viewDidAppear` before `viewWillDisappear`.
    _endOwnAppearanceTransition();
    // Loads the view now, so that `viewDidLoad` comes before `viewWillAppear`.
    if (isAppearing)
        view();

    // Set before the hook, so that the hook sees the new state and a repeated begin from inside it
    // does nothing.
    _appearance = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
    _appearanceIsAnimated = animated;
    if (isAppearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // Asks for the state again instead of using the argument, since the hook may have reversed the
    // transition.
    for (const auto& child : showingChildViewControllers())
        child->beginAppearanceTransitionAnimated(isAppearingOrAppeared(), animated);
}

void ViewController::_endOwnAppearanceTransition()
{
    if (_appearance != Appearance::Appearing && _appearance != Appearance::Disappearing)
        return;

    const Ref<ViewController> self(this);
    // Taken before the hook, which may add or remove children; those that began with this screen
    // are still ended.
    const auto children = showingChildViewControllers();
    // The transition ends here, so an end still posted by `viewDidMoveToWindow` must not finish a
    // later one.
    _followsWindow = false;
    if (_appearance == Appearance::Appearing) {
        _appearance = Appearance::Appeared;
        viewDidAppear(_appearanceIsAnimated);
    } else {
        _appearance = Appearance::Disappeared;
        viewDidDisappear(_appearanceIsAnimated);
    }
    for (const auto& child : children)
        child->endAppearanceTransition();
}

bool ViewController::isAppearingOrAppeared() const
{
    return _appearance == Appearance::Appearing || _appearance == Appearance::Appeared;
}

// Tells whether someone else sends the appearance calls. A parent passes its own transitions on to
// its children, but a child whose view is added once the parent has appeared has missed them and
// follows the window instead. A navigation controller counts as showing its children at all times.
bool ViewController::_isShownByContainer() const
{
    if (const auto parent = _parent.lock())
        return as<NavigationController>(parent) || parent->_appearance != Appearance::Appeared;
    return _presentedBy.lock() || _popover.lock();
}

void ViewController::viewWillMoveToWindow(const Ref<Window>& window)
{
    if (_isShownByContainer())
        return;
    beginAppearanceTransitionAnimated(static_cast<bool>(window), false);
    // Set after the call above, because ending an unfinished transition in there clears the flag.
    _followsWindow = true;
}

void ViewController::viewDidMoveToWindow(const Ref<Window>& window)
{
    const auto finish = weakly(this, [this] {
        // The flag lets one end through per move. If the view enters and leaves before the run
        // loop turns, leaving completes both transitions at once, and the end posted on entering
        // finds the flag cleared.
        if (std::exchange(_followsWindow, false))
            endAppearanceTransition();
    });
    // Whoever adds the view may not have finished placing it.
    if (window)
        RunLoop::main().post(finish);
    else
        finish();
}

void ViewController::setTitle(const std::string& title)
{
    _title = title;
    if (_navigationItem)
        _navigationItem->setTitle(title);
}

void ViewController::setEditingAnimated(bool editing, bool)
{
    _editing = editing;
    _updateEditButtonItem();
}

Ref<BarButtonItem> ViewController::editButtonItem()
{
    if (!_editButtonItem) {
        // Goes through the virtual setter, so a subclass that overrides it hears of the tap as
        // well.
        const auto toggle = weakly(this, [this] { setEditingAnimated(!_editing, true); });
        _editButtonItem = make<BarButtonItem>(BarButtonSystemItem::Edit, toggle);
        // The screen may be editing already when the item is first asked for.
        _updateEditButtonItem();
    }
    return _editButtonItem;
}

void ViewController::_updateEditButtonItem()
{
    if (!_editButtonItem)
        return;
    _editButtonItem->setTitle(localized(_editing ? "DONE" : "EDIT", "Toolkit"));
    _editButtonItem->setStyle(_editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain);
}

void ViewController::addChildViewController(const Ref<ViewController>& child)
{
    require(child && child != this, "A child must be another view controller");
    if (child->parentViewController() == this)
        return;
    // The argument may refer to an entry in the old parent's list, which the removal changes, so
    // the child is stored first and then reached through this list. The new parent is set last
    // because the removal clears it.
    _children.push_back(child);
    _children.back()->removeFromParentViewController();
    _children.back()->_parent = this;
}

void ViewController::removeFromParentViewController()
{
    // The parent's list may hold the last reference to this screen.
    const Ref<ViewController> self(this);
    if (const auto parent = std::exchange(_parent, nullptr).lock())
        std::erase(parent->_children, self);
}

// Returns a copy, so callers can loop over it while hooks change the children.
std::vector<Ref<ViewController>> ViewController::showingChildViewControllers() const
{
    auto showing = _children;
    std::erase_if(showing, [](const auto& child) { return !child->isViewLoaded(); });
    return showing;
}

Ref<ViewController> ViewController::_outermostContainer()
{
    const auto parent = _parent.lock();
    return parent ? parent->_outermostContainer() : this;
}

Ref<NavigationController> ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller does not find itself.
    const auto parent = _parent.lock();
    if (const auto navigation = as<NavigationController>(parent))
        return navigation;
    return parent ? parent->navigationController() : nullptr;
}

Ref<NavigationItem> ViewController::navigationItem()
{
    if (!_navigationItem)
        _navigationItem = make<NavigationItem>(_title);
    return _navigationItem;
}

void ViewController::setToolbarItemsAnimated(std::vector<Ref<BarButtonItem>> items, bool animated)
{
    _toolbarItems = std::move(items);
    if (const auto navigation = navigationController())
        navigation->_toolbarItemsDidChange(*this, animated);
}

void ViewController::setBarTintColor(const std::optional<Color>& color)
{
    _barTintColor = color;
    // Both steps can apply: a navigation controller inside another one affects the outer bars as a
    // child and its own as their owner.
    if (const auto navigation = navigationController())
        navigation->_barTintDidChange(*this);
    if (const auto self = dynamic_cast<NavigationController*>(this))
        self->_tintBarsOfTop();
}

void ViewController::presentViewControllerWithTransitionCompletion(const Ref<ViewController>& controller,
                                                                   ModalTransition transition, Completion completion)
{
    require(controller && !controller->parentViewController(), "Only a screen without a parent can be presented");
    Ref<ViewController> front(this);
    // Walks to the end of the chain: if A presents B and B presents C, a screen presented from A
    // goes on top of C.
    while (const auto presented = front->presentedViewController())
        front = presented;
    ModalPresentation::present(front, controller, transition, std::move(completion));
}

void ViewController::presentViewControllerAnimatedCompletion(const Ref<ViewController>& controller, bool animated,
                                                             Completion completion)
{
    presentViewControllerWithTransitionCompletion(
        controller, animated ? ModalTransition::SlideUp : ModalTransition::None, std::move(completion));
}

void ViewController::dismissViewControllerWithTransitionCompletion(ModalTransition transition, Completion completion)
{
    // If A presents B, calling this on either dismisses B; once B presents C, calling it on B
    // dismisses C. With nothing to dismiss, the completion runs at once.
    const auto covering = _coveringPresentation();
    if (const auto presentation = covering ? covering : _enclosingPresentation())
        presentation->dismiss(transition, std::move(completion));
    else if (completion)
        completion();
}

void ViewController::dismissViewControllerAnimatedCompletion(bool animated, Completion completion)
{
    dismissViewControllerWithTransitionCompletion(animated ? ModalTransition::SlideDown : ModalTransition::None,
                                                  std::move(completion));
}

// Takes the nearest presentation, starting with this screen and going outwards through its
// containers.
Ref<ModalPresentation> ViewController::_coveringPresentation() const
{
    const auto parent = _parent.lock();
    return _presentation || !parent ? _presentation : parent->_coveringPresentation();
}

// Only a screen without a parent can be presented, so the link is read from the outermost
// container.
Ref<ModalPresentation> ViewController::_enclosingPresentation() const
{
    const auto parent = _parent.lock();
    return parent ? parent->_enclosingPresentation() : _presentedBy.lock();
}

Ref<ViewController> ViewController::presentedViewController() const
{
    const auto presentation = _coveringPresentation();
    return presentation ? presentation->presented() : nullptr;
}

Ref<ViewController> ViewController::presentingViewController() const
{
    const auto presentation = _enclosingPresentation();
    return presentation ? presentation->presenter() : nullptr;
}

Size ViewController::preferredContentSize()
{
    return _preferredContentSize;
}

void ViewController::setPreferredContentSize(Size size)
{
    _preferredContentSize = size;
    // Sent even if the size is the same as before.
    preferredContentSizeDidChange();
}

void ViewController::preferredContentSizeDidChange()
{
    if (const auto popover = popoverController())
        popover->setNeedsResize();
    if (const auto presentation = _enclosingPresentation())
        presentation->_contentSizeDidChange();
}

// Climbs to the outermost container, then crosses from a screen presented in context to its
// presenter and goes on from there. A screen presented in any other way stops at its own link,
// even if its presenter is in a popover.
Ref<PopoverController> ViewController::popoverController() const
{
    if (const auto parent = _parent.lock())
        return parent->popoverController();
    const auto presentation = _presentedBy.lock();
    if (const auto covered = presentation && presentation->isInContext() ? presentation->presenter() : nullptr)
        return covered->popoverController();
    return _popover.lock();
}

bool ViewController::isInPopover() const
{
    return static_cast<bool>(popoverController());
}

InterfaceOrientation ViewController::interfaceOrientation() const
{
    return Application::shared().statusBarOrientation();
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations()
{
    return isTablet() ? InterfaceOrientationMask::All : InterfaceOrientationMask::AllButUpsideDown;
}

void ViewController::attemptRotationToDeviceOrientation()
{
    Application::shared().attemptRotationToDeviceOrientation();
}

Ref<ViewController> ViewController::viewControllerForRotation()
{
    // Follows covering presentations to the last screen; one that does not cover its presenter
    // leaves the decision with the presenter.
    if (_presentation && _presentation->coversPresenter())
        return _presentation->presented()->viewControllerForRotation();
    return this;
}

void ViewController::forEachRotatingViewController(const std::function<void(ViewController&)>& visit)
{
    // The visitor may release this screen while its children and presentation are still to be
    // visited.
    const Ref<ViewController> self(this);
    visit(*this);
    for (const auto& child : showingChildViewControllers())
        child->forEachRotatingViewController(visit);
    if (_presentation)
        _presentation->presented()->forEachRotatingViewController(visit);
}

} // namespace toolkit
