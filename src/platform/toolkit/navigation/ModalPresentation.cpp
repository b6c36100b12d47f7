/*
 * Shows one screen over another and takes it away again. present() settles the style and the
 * screen to cover, then _enter() links the two controllers, installs a container view and runs the
 * transition; dismiss() does the reverse. Both end in _finishTransition(), which moves _phase on,
 * closes the appearance calls and runs the completion. Appearance calls and completions run code
 * of the screens, which may present or dismiss in the middle of a step, so _phase is checked again
 * after them and the object holds a reference to itself.
 */
#include "platform/toolkit/navigation/ModalPresentation.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr double kTransitionDuration = 0.4;
constexpr Size kFormSheetSize{540, 620};
constexpr float kFormSheetMargin = 20;
constexpr float kFormSheetCornerRadius = 12;
constexpr float kDimming = 0.35f;

} // namespace

/// Blocks the covered area, and holds the presented view on a card that can be moved out of it.
class ModalContainerView final : public View {
public:
    ModalContainerView(ModalPresentationStyle style, const Ref<ViewController>& presented)
        : _style(style), _presented(presented)
    {
        const Ref<View> content = presented->view();
        setClipsToBounds(true);
        addSubview(_card);
        _card->setBackgroundColor(Color::barBackground());
        _card->addSubview(_page);
        _page->setBackgroundColor(Color::white());
        if (style == ModalPresentationStyle::FormSheet) {
            _card->setClipsToBounds(true);
            _card->layer()->setCornerRadius(kFormSheetCornerRadius);
        }
        // The page starts at the content's own size and the content fills it, so the flexible mask
        // keeps the two equal from then on.
        _page->setFrame({{}, content->frame().size()});
        content->setFrame(_page->bounds());
        content->setAutoresizingMask(Autoresizing::FlexibleSize);
        _page->addSubview(content);
    }

    // Sets one end state of a transition; animating between the two is up to the caller. A hidden
    // card that does not fade is moved down until its top meets the lower edge: in a container
    // 1024 high, a card at y = 200 moves by 824. With a cross dissolve it stays in place and only
    // its alpha changes.
    void setCardShown(bool shown, ModalTransition transition)
    {
        const bool fades = transition == ModalTransition::CrossDissolve;
        setBackgroundColor(Color::gray(0, shown ? kDimming : 0));
        _card->setAlpha(shown || !fades ? 1 : 0);
        _card->setTransform(Transform::translation(0, shown || fades ? 0 : bounds().height - _cardFrame().y));
    }

    void setCardInteractive(bool interactive) { _card->setUserInteractionEnabled(interactive); }

    void layoutSubviews() override
    {
        _placeCard(_cardFrame());
        if (const auto presented = _presented.lock(); presented && _fitsContent(*presented)) {
            // The content is measured at the width of the card.
            const Rect room = _room();
            // A preferred height of 0 keeps the standard card. Otherwise the card takes that
            // height, but no more than the room has, and is centred again.
            const float wanted = presented->preferredContentSize().height;
            if (wanted > 0)
                _placeCard(
                    Rect::centeredAt(room.center(), {_card->bounds().width, std::min(wanted, room.height)}).integral());
        }
    }

    /// Touches that the presented screen leaves unused must not reach the containers of the covered one.
    Ref<Responder> nextResponder() const override { return window(); }

private:
    void _placeCard(const Rect& card)
    {
        // Bounds and centre are set instead of the frame, so that a layout during a transition
        // does not disturb the card's transform.
        _card->setBounds({{}, card.size()});
        _card->setCenter(card.center());
        // In full screen the card fills the container while the page keeps to the application
        // frame; the card's bar colour shows in the rest.
        const bool fillsWindow = _style == ModalPresentationStyle::FullScreen;
        _page->setFrame(fillsWindow ? Application::shared().applicationFrame() : _card->bounds());
    }

    bool _fitsContent(const ViewController& presented) const
    {
        return _style == ModalPresentationStyle::FormSheet && presented.formSheetFitsContent();
    }

    static Rect _room() { return Application::shared().applicationFrame().insetBy(kFormSheetMargin, kFormSheetMargin); }

    Rect _cardFrame() const
    {
        if (_style != ModalPresentationStyle::FormSheet)
            return bounds();
        const Rect room = _room();
        // An application frame of 768 by 600 leaves a room of 728 by 560, so the card becomes 540
        // by 560 instead of 540 by 620.
        const Size size{std::min(kFormSheetSize.width, room.width), std::min(kFormSheetSize.height, room.height)};
        return Rect::centeredAt(room.center(), size).integral();
    }

    const ModalPresentationStyle _style;
    // Weak, since the presentation already owns the controller; without it the card keeps its
    // standard size.
    const Weak<ViewController> _presented;
    const Ref<View> _card = make<View>();
    const Ref<View> _page = make<View>();
};

void ModalPresentation::present(const Ref<ViewController>& requester, const Ref<ViewController>& presented,
                                ModalTransition transition, Completion completion)
{
    // If the controller is still leaving an earlier presentation, finishing that frees it for this
    // one. If it was entering or shown, it stays where it is: the check below then only runs the
    // completion, so that the caller is not left waiting.
    if (const auto earlier = presented->_presentedBy.lock())
        earlier->_finishTransition();
    if (presented->_presentedBy.lock()) {
        if (completion)
            completion();
        return;
    }

    const auto style = _resolveStyle(*requester, presented->modalPresentationStyle());
    const auto presenter =
        style == ModalPresentationStyle::CurrentContext ? _contextOf(requester) : requester->_outermostContainer();
    // The presenter takes ownership inside _enter(); until then only this temporary reference
    // keeps the object alive.
    make<ModalPresentation>(presenter, presented, style)->_enter(transition, std::move(completion));
}

ModalPresentation::ModalPresentation(const Ref<ViewController>& presenter, const Ref<ViewController>& presented,
                                     ModalPresentationStyle style)
    : _presenter(presenter), _presented(presented), _style(style)
{
}

// Covers the case that the presentation is dropped without a dismissal, which would leave its
// container on the screen.
ModalPresentation::~ModalPresentation()
{
    if (_container)
        _container->removeFromSuperview();
}

// ContextOrFormSheet first becomes one of the two: CurrentContext inside a popover or a
// presentation that is not full screen, otherwise FormSheet. CurrentContext holds on phones as
// well, but needs a context view with a superview, because _install() puts the container beside
// it; failing that it becomes FullScreen. The other styles hold on tablets only, so a form sheet
// on a phone ends as FullScreen.
ModalPresentationStyle ModalPresentation::_resolveStyle(ViewController& requester, ModalPresentationStyle style)
{
    using enum ModalPresentationStyle;
    if (style == ContextOrFormSheet) {
        const auto enclosing = requester._enclosingPresentation();
        const bool isInCard = requester.isInPopover() || (enclosing && enclosing->_style != FullScreen);
        style = isInCard ? CurrentContext : FormSheet;
    }
    if (style == CurrentContext) {
        const auto context = _contextOf(&requester)->viewIfLoaded();
        return context && context->superview() ? CurrentContext : FullScreen;
    }
    return isTablet() ? style : FullScreen;
}

// Climbs to the nearest controller that defines a context, or to the outermost parent if none
// does, so the result is never null.
Ref<ViewController> ModalPresentation::_contextOf(Ref<ViewController> controller)
{
    while (!controller->definesPresentationContext() && controller->parentViewController())
        controller = controller->parentViewController();
    return controller;
}

void ModalPresentation::_enter(ModalTransition transition, Completion completion)
{
    const auto covered = presenter();
    const bool animated = transition != ModalTransition::None;
    _completion = std::move(completion);
    if (const auto view = covered->viewIfLoaded())
        view->endEditing();

    // Both links are in place before the appearance calls, so code run by those can already find
    // and dismiss this presentation.
    covered->_presentation = this;
    _presented->_presentedBy = this;
    _install();
    if (coversPresenter())
        covered->_beginOwnAppearanceTransition(false, animated);
    _presented->beginAppearanceTransitionAnimated(true, animated);
    // No longer Entering if an appearance call has dismissed the screen; dismiss() has then
    // finished the entry itself.
    if (_phase == Phase::Entering)
        _run(transition, true);
}

void ModalPresentation::_install()
{
    _container = make<ModalContainerView>(_style, _presented);
    if (isInContext()) {
        const auto covered = presenter()->view();
        // A container directly in the window follows its size; deeper down it resizes just as the
        // covered view does.
        const bool isRoot = covered->superview() == covered->window();
        _container->setFrame(covered->frame());
        _container->setAutoresizingMask(isRoot ? Autoresizing::FlexibleSize : covered->autoresizingMask());
        covered->superview()->insertSubviewAboveSubview(_container, covered);
    } else {
        // The overlay lies outside the presenter's view, so the tint colour has to be handed over.
        if (const auto covered = presenter()->viewIfLoaded(); covered && covered->window())
            _container->setTintColor(covered->tintColor());
        Application::shared().window()->addOverlay(_container, OverlayLevel::Modal);
    }
    // Laid out at once, so that the card has its place before _run() starts to move it.
    _container->layoutSubviews();
}

void ModalPresentation::dismiss(ModalTransition transition, Completion completion)
{
    // Clearing the presenter's _presentation below may drop the last other reference to this
    // object.
    const Ref<ModalPresentation> self(this);
    // Cutting an entry short still runs its completion and its appearance calls, so each begin
    // gets its end. If the presentation is already leaving or gone after that, only the new
    // completion runs.
    if (_phase == Phase::Entering)
        _finishTransition();
    if (_phase != Phase::Shown) {
        if (completion)
            completion();
        return;
    }

    const bool animated = transition != ModalTransition::None;
    _phase = Phase::Leaving;
    _completion = std::move(completion);
    _dismissPresentationsIn(*_presented);
    _container->endEditing();

    const auto covered = presenter();
    if (covered)
        covered->_presentation = nullptr;
    _presented->beginAppearanceTransitionAnimated(false, animated);
    // A presenter whose view is in no window does not come into sight, so it is not told that it
    // appears.
    if (covered && coversPresenter() && covered->isViewLoaded() && covered->view()->window())
        covered->beginAppearanceTransitionAnimated(true, animated);
    if (_phase == Phase::Leaving)
        _run(transition, false);
}

// Goes down through children and, by way of dismiss(), through what they present. The list of
// children is copied because a dismissal runs code that may change it.
void ModalPresentation::_dismissPresentationsIn(ViewController& controller)
{
    if (const auto presentation = controller._presentation)
        presentation->dismiss(ModalTransition::None, {});
    for (const auto& child : std::vector(controller.childViewControllers()))
        _dismissPresentationsIn(*child);
}

void ModalPresentation::_run(ModalTransition transition, bool entering)
{
    if (const auto popover = _presented->popoverController())
        popover->setNeedsResize();

    if (transition == ModalTransition::None) {
        _container->setCardShown(entering, transition);
        _finishTransition();
        return;
    }
    // Puts the card at its starting point, or the animation would have nothing to move from.
    if (entering)
        performWithoutAnimation([&] { _container->setCardShown(false, transition); });

    // The card ignores touches while it moves; the container must go on blocking them.
    animate(
        {.duration = kTransitionDuration, .curve = AnimationCurve::Glide, .allowUserInteraction = true},
        [&] { _container->setCardShown(entering, transition); },
        [self = Ref(this), phase = _phase](bool) {
            // A dismissal during the entry moves _phase on, so the report of the entry's animation
            // must not end the departure early.
            if (self->_phase == phase)
                self->_finishTransition();
        });
    _container->setCardInteractive(false);
}

void ModalPresentation::_contentSizeDidChange()
{
    if (_container)
        _container->setNeedsLayout();
}

// Does nothing unless a transition is under way, so it may be called by the animation and by an
// early finish alike.
void ModalPresentation::_finishTransition()
{
    if (_phase != Phase::Entering && _phase != Phase::Leaving)
        return;

    const Ref<ModalPresentation> self(this);
    const auto covered = coversPresenter() ? presenter() : nullptr;
    // Taken out before the calls below, so it runs once, and a dismissal they start can store its
    // own.
    const Completion completion = std::exchange(_completion, nullptr);
    if (_phase == Phase::Entering) {
        _phase = Phase::Shown;
        _container->setCardInteractive(true);
        if (covered)
            covered->_endOwnAppearanceTransition();
        _presented->endAppearanceTransition();
    } else {
        _phase = Phase::Gone;
        // View and back link are released before the appearance call, so the screen can be
        // presented again from within it.
        _presented->view()->removeFromSuperview();
        _container->removeFromSuperview();
        _presented->_presentedBy = nullptr;
        _presented->endAppearanceTransition();
        if (covered)
            covered->_endOwnAppearanceTransition();
    }
    if (completion)
        completion();
}

} // namespace toolkit
