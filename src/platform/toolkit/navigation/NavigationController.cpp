/*
 * Keeps a stack of screens and shows the top one in a page of its own between a navigation bar and
 * a toolbar. Pushes, pops and replacements all end in _changeStack, which stores the new stack
 * first and, once the view is loaded, lets _showTop bring the display in line. There
 * _endTransition finishes what still slides, and _beginTransition starts the next change. _shown
 * and _leaving tell what is in place and may trail behind _stack while the screens' hooks run. Bar
 * heights feed both the page frame and the preferred size, so a bar update also asks a surrounding
 * popover to resize.
 */
#include "platform/toolkit/navigation/NavigationController.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/Bars.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {

namespace {

/// How far, as a share of its width, the screen underneath moves while the one on top crosses it.
constexpr float kParallax = 0.3f;
constexpr float kEdgeShadowOpacity = 0.18f;
constexpr double kBarDuration = 0.25;

/// Leaves its layout to its controller, whose subclasses thereby keep the layout hooks for themselves.
class ContainerView final : public View {
public:
    ContainerView(const Rect& frame, std::function<void()> layOut) : View(frame), _layOut(std::move(layOut)) {}

    void layoutSubviews() override { _layOut(); }

private:
    std::function<void()> _layOut;
};

/// Unlike setting the frame, this leaves a running slide alone.
void place(View& view, const Rect& frame)
{
    // A page in mid-slide carries a transform, which the frame takes in but bounds and center do
    // not.
    view.setBounds({{}, frame.size()});
    view.setCenter(frame.center());
}

} // namespace

// The back button pops through the virtual method, so a subclass that overrides it takes part. A
// null root leaves the stack empty.
NavigationController::NavigationController(const Ref<ViewController>& rootViewController)
    : _navigationBar(make<NavigationBar>()), _toolbar(make<Toolbar>())
{
    setDefinesPresentationContext(true);
    _navigationBar->setBackAction(weakly(this, [this] { popViewControllerAnimated(true); }));
    if (rootViewController)
        _changeStack({rootViewController}, false);
}

void NavigationController::loadView()
{
    // The controller owns the container, so the layout callback refers back to it weakly; a strong
    // reference would keep both alive for good.
    const auto container =
        make<ContainerView>(Application::shared().applicationFrame(), weakly(this, &NavigationController::_layOutBars));
    container->setAutoresizingMask(Autoresizing::FlexibleSize);
    container->setBackgroundColor(Color::white());
    // A hidden bar is parked just outside the container, and clipping keeps it out of sight.
    container->setClipsToBounds(true);
    container->addSubview(_navigationBar);
    container->addSubview(_toolbar);
    setView(container);
    // Must come after setView, because _pageFrame measures the loaded view. Screens pushed earlier
    // were merely stored, and _showTop now brings up the last of them.
    _layOutBars();
    _showTop(false);
}

Ref<ViewController> NavigationController::topViewController() const
{
    return _stack.empty() ? nullptr : _stack.back();
}

Ref<ViewController> NavigationController::visibleViewController() const
{
    const auto presented = presentedViewController();
    return presented ? presented : topViewController();
}

bool NavigationController::_contains(const Ref<ViewController>& controller) const
{
    return std::ranges::find(_stack, controller) != _stack.end();
}

void NavigationController::setViewControllers(std::vector<Ref<ViewController>> controllers)
{
    _changeStack(std::move(controllers), false);
}

void NavigationController::pushViewControllerAnimated(const Ref<ViewController>& controller, bool animated)
{
    require(controller && !_contains(controller), "A screen can be in the stack only once");
    auto stack = _stack;
    stack.push_back(controller);
    _changeStack(std::move(stack), animated);
}

// With A, B, C in the stack this leaves A, B and returns C. With fewer than two screens, or while
// pops are ignored, it returns null and changes nothing.
Ref<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    if (_stack.size() < 2 || _ignoresPops)
        return nullptr;
    // Held here because _changeStack replaces the vector and may release the screen as a child
    // before it is returned.
    const auto popped = _stack.back();
    _changeStack({_stack.begin(), _stack.end() - 1}, animated);
    return popped;
}

void NavigationController::popToViewControllerAnimated(const Ref<ViewController>& controller, bool animated)
{
    // With A, B, C, D and B asked for, the range up to kept + 1 leaves A, B. Asking for the screen
    // already on top starts no change.
    const auto kept = std::ranges::find(_stack, controller);
    if (kept != _stack.end() && controller != _stack.back() && !_ignoresPops)
        _changeStack({_stack.begin(), kept + 1}, animated);
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (!_stack.empty())
        popToViewControllerAnimated(_stack.front(), animated);
}

// Makes the screens of the new stack children before one of them is shown. Without a loaded view
// there is no transition to wait for, so dropped screens are released at once; otherwise that
// happens when the transition ends.
void NavigationController::_changeStack(std::vector<Ref<ViewController>> stack, bool animated)
{
    _stack = std::move(stack);
    for (const auto& controller : _stack)
        addChildViewController(controller);

    if (isViewLoaded())
        _showTop(animated);
    else
        _releasePoppedChildren();
}

// Hooks of the screens may change the stack while a change is under way. Such a nested call leaves
// its wish in _pendingChange and returns, and the outer loop picks it up, so transitions never
// start inside one another.
void NavigationController::_showTop(bool animated)
{
    _pendingChange = animated;
    if (_isChangingTop)
        return;

    // A hook may drop the last outside reference to this controller while the loop still uses its
    // fields.
    const Ref<NavigationController> self(this);
    _isChangingTop = true;
    while (_pendingChange) {
        // Runs before _pendingChange is read, so a stack change made by a hook in here is taken up
        // by the same round instead of a second one.
        _endTransition();
        _beginTransition(*std::exchange(_pendingChange, std::nullopt));
    }
    _isChangingTop = false;
}

void NavigationController::_beginTransition(bool animated)
{
    // The top can stay while screens below it change, as from A, C to A, B, C. Nothing slides
    // then, but the back button has to name B instead of A.
    if (topViewController() == _shown) {
        _showBarsOfTop(NavigationBar::Transition::None);
        _releasePoppedChildren();
        return;
    }

    // The direction follows from the stacks: going from A, B to A drops the shown B and is a pop,
    // while going to A, B, C keeps B and is a push. Replacing the whole stack also counts as a
    // pop.
    const bool isPop = _shown && !_contains(_shown);
    animated = animated && _shown && !_stack.empty() && _appearance == Appearance::Appeared;
    // The fields move on before a hook is called, so that code in the hooks already finds the new
    // screen as _shown.
    _leaving = std::exchange(_shown, topViewController());
    _leavingPage = std::exchange(_shownPage, nullptr);
    if (_shown)
        _addPage(isPop);

    if (_leaving) {
        // Covers just the disappearance hook of a popped screen. Without it, a screen that asks
        // for its own pop there would take the one below along.
        _ignoresPops = isPop;
        _leavingPage->endEditing();
        _leaving->beginAppearanceTransitionAnimated(false, animated);
        _ignoresPops = false;
    }
    // A controller that is not itself on its way to the display sends no appearance to its screen
    // here.
    if (_shown && isAppearingOrAppeared())
        _shown->beginAppearanceTransitionAnimated(true, animated);

    using Transition = NavigationBar::Transition;
    _showBarsOfTop(!animated ? Transition::None : isPop ? Transition::Pop : Transition::Push);
    if (const auto popover = popoverController())
        popover->setNeedsResize();
    if (animated)
        _slide(isPop);
    else
        _endTransition();
}

// Wraps the screen's view in a fresh page, so that transforms and shadows of a slide touch the
// page and not the screen's own view. A popped-to page goes beneath the leaving one; a pushed page
// goes right below the navigation bar and thus above the old page.
void NavigationController::_addPage(bool underLeavingPage)
{
    // Fetched before the page is measured, since loading the view may run code that changes the
    // bars and with them _pageFrame.
    const auto content = _shown->view();
    _shownPage = make<View>(_pageFrame());
    _shownPage->setAutoresizingMask(Autoresizing::FlexibleSize);
    _shownPage->setBackgroundColor(Color::white());
    content->setFrame(_shownPage->bounds());
    content->setAutoresizingMask(Autoresizing::FlexibleSize);
    _shownPage->addSubview(content);
    view()->insertSubviewBelowSubview(_shownPage, underLeavingPage ? _leavingPage : Ref<View>(_navigationBar));
}

void NavigationController::_showBarsOfTop(NavigationBar::Transition transition)
{
    // A hook may already have taken _shown out of the stack, and the root has nothing before it;
    // in both cases there is no back button.
    const auto shown = std::ranges::find(_stack, _shown);
    const bool hasWayBack = shown != _stack.end() && shown != _stack.begin();
    _navigationBar->showItem(_shown ? _shown->navigationItem() : nullptr,
                             hasWayBack ? (*(shown - 1))->navigationItem() : nullptr, transition);
    _tintBarsOfTop();
    _updateToolbar(transition != NavigationBar::Transition::None);
}

void NavigationController::_barTintDidChange(const ViewController& controller)
{
    if (_shown == &controller)
        _tintBarsOfTop();
}

// The shown screen's own tint wins over that of this controller. With neither, an empty value is
// lent.
void NavigationController::_tintBarsOfTop()
{
    // Lent, so that a tint that the host gave the bars themselves is back under its own screens.
    const std::optional<Color> lent = _shown && _shown->barTintColor() ? _shown->barTintColor() : barTintColor();
    _navigationBar->setLentTintColor(lent);
    _toolbar->setLentTintColor(lent);
}

// On a view 320 wide, a push brings the new page from 320 to 0 while the old one moves from 0 to
// -96. A pop runs the other way: the lower page starts at -96 and the leaving one ends at 320.
void NavigationController::_slide(bool isPop)
{
    const float width = view()->bounds().width;
    const auto beyondEdge = Transform::translation(width, 0);
    const auto underneath = Transform::translation(-width * kParallax, 0);

    // The starting position must be in place at once, even when the caller is itself inside an
    // animation.
    performWithoutAnimation([&] {
        const auto& front = (isPop ? _leavingPage : _shownPage)->layer();
        front->setShadowOffset({-2, 0});
        front->setShadowOpacity(kEdgeShadowOpacity);
        _shownPage->setTransform(isPop ? underneath : beyondEdge);
    });
    // A second tap must not land on either screen, or on a button of the bar, while they move.
    view()->setUserInteractionEnabled(false);
    animate(
        {.duration = kNavigationDuration, .curve = AnimationCurve::Glide},
        [&] {
            _shownPage->setTransform({});
            _leavingPage->setTransform(isPop ? beyondEdge : underneath);
        },
        weakly(this, [this, transition = ++_transitionCount] {
            // The number is taken when the slide starts, and _endTransition raises the count. A
            // slide that was cut short therefore finds a different number and does not end its
            // successor.
            if (transition == _transitionCount)
                _endTransition();
        }));
}

// Serves both as the normal end of a slide and as the way to cut one short, and also runs when
// nothing is leaving. Afterwards touches are accepted again and popped screens are released.
void NavigationController::_endTransition()
{
    ++_transitionCount;
    view()->setUserInteractionEnabled(true);
    // Copied and cleared first, because the hooks below may start a new transition that fills
    // these fields again.
    const auto leaving = std::exchange(_leaving, nullptr);
    const auto shown = _shown;
    if (_shownPage)
        _shownPage->layer()->setShadowOpacity(0);
    if (const auto page = std::exchange(_leavingPage, nullptr)) {
        leaving->view()->removeFromSuperview();
        page->removeFromSuperview();
        leaving->endAppearanceTransition();
    }
    _releasePoppedChildren();
    // If a hook has meanwhile brought up another screen, the old one gets no end of its
    // appearance. While the controller itself is still appearing, nothing is sent from here
    // either.
    if (shown && shown == _shown && _appearance == Appearance::Appeared)
        shown->endAppearanceTransition();
}

void NavigationController::_releasePoppedChildren()
{
    // Iterates over a copy, since removing a child changes the list. The shown and the leaving
    // screen stay children as long as they are in place, even when the stack has dropped them.
    for (const auto& child : std::vector(childViewControllers())) {
        if (child != _shown && child != _leaving && !_contains(child))
            child->removeFromParentViewController();
    }
}

// Leaves out the screen that is sliding out, although its page may still be visible.
std::vector<Ref<ViewController>> NavigationController::showingChildViewControllers() const
{
    return _shown ? std::vector{_shown} : std::vector<Ref<ViewController>>();
}

void NavigationController::setNavigationBarHiddenAnimated(bool hidden, bool animated)
{
    if (std::exchange(_navigationBarHidden, hidden) != hidden)
        _updateBars(animated);
}

void NavigationController::setToolbarHiddenAnimated(bool hidden, bool animated)
{
    if (std::exchange(_toolbarHidden, hidden) != hidden)
        _updateToolbar(animated);
}

void NavigationController::_toolbarItemsDidChange(const ViewController& controller, bool animated)
{
    // Other screens need no update now: their items are read when they become the shown one.
    if (_shown == &controller)
        _updateToolbar(animated);
}

void NavigationController::_updateToolbar(bool animated)
{
    _toolbar->setItemsAnimated(_shown ? _shown->toolbarItems() : BarButtonItems(), animated);
    _updateBars(animated);
}

bool NavigationController::_showsToolbar() const
{
    // Judged by the top of the stack, which may be ahead of _shown while a transition is being set
    // up.
    const auto top = topViewController();
    return !_toolbarHidden && top && !top->hidesBottomBarWhenPushed() && !top->toolbarItems().empty();
}

float NavigationController::_heightAbove() const
{
    return _navigationBarHidden ? 0 : _navigationBar->sizeThatFits({}).height;
}

float NavigationController::_heightBelow() const
{
    return _showsToolbar() ? _toolbar->sizeThatFits({}).height : 0;
}

// Needs a loaded view. A hidden bar counts as height 0, so the page then reaches that edge of the
// container.
Rect NavigationController::_pageFrame() const
{
    return viewIfLoaded()->bounds().insetBy({.top = _heightAbove(), .bottom = _heightBelow()});
}

void NavigationController::_layOutBars()
{
    const Rect page = _pageFrame();
    const float barHeight = _navigationBar->sizeThatFits({}).height;
    // Both bars hang on the edges of the page. With a bar 44 high, a visible one lies at 44 - 44 =
    // 0 and a hidden one at 0 - 44 = -44, outside the container, so changing the page frame also
    // slides the bars.
    _navigationBar->setFrame({0, page.y - barHeight, page.width, barHeight});
    _toolbar->setFrame({0, page.maxY(), page.width, _toolbar->sizeThatFits({}).height});
    if (_shownPage)
        place(*_shownPage, page);
}

void NavigationController::_updateBars(bool animated)
{
    // Before the view exists the flags alone are kept; loadView lays the bars out by them.
    if (!isViewLoaded())
        return;
    if (animated && _appearance == Appearance::Appeared)
        animate({.duration = kBarDuration, .allowUserInteraction = true}, [this] { _layOutBars(); });
    else
        _layOutBars();
    // The preferred size includes the bars, so the card around this controller may need another
    // height.
    if (const auto popover = popoverController())
        popover->setNeedsResize();
}

// A size set on the controller itself wins and is returned without adding bars. Otherwise a top
// screen of 320 by 400 under a 44 point bar, with no toolbar, gives 320 by 444.
Size NavigationController::preferredContentSize()
{
    const Size own = ViewController::preferredContentSize();
    const Size top = own.isEmpty() && !_stack.empty() ? _stack.back()->preferredContentSize() : Size();
    return top.isEmpty() ? own : Size{top.width, top.height + _heightAbove() + _heightBelow()};
}

bool NavigationController::formSheetFitsContent() const
{
    return ViewController::formSheetFitsContent() || (!_stack.empty() && _stack.back()->formSheetFitsContent());
}

bool NavigationController::isModalInPopover() const
{
    return ViewController::isModalInPopover() || (!_stack.empty() && _stack.back()->isModalInPopover());
}

// The top screen decides alone; the controller's own answer counts just for an empty stack.
InterfaceOrientationMask NavigationController::supportedInterfaceOrientations()
{
    return _stack.empty() ? ViewController::supportedInterfaceOrientations()
                          : _stack.back()->supportedInterfaceOrientations();
}

bool NavigationController::shouldAutorotate()
{
    return _stack.empty() || _stack.back()->shouldAutorotate();
}

} // namespace toolkit
