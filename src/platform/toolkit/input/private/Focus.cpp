/*
 * Holds the first responder weakly and brings the screen into line with it. Changes of focus,
 * window or system keyboard end in _update, which swaps the input view, announces the keyboard
 * frame and makes room in a scroll view. That order matters, because each step reads what the one
 * before it has set. The caret is revealed later, from the run loop.
 */
#include "platform/toolkit/input/private/Focus.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/TextInputClient.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/ScrollView.h"
#include "platform/toolkit/views/Window.h"

namespace toolkit {
namespace {

constexpr double kSlideDuration = 0.3;
/// The room kept above and below the caret.
constexpr float kCaretMargin = 12;

/// The overlay that holds an input view. Touches beside the input view fall through it.
class InputViewHost final : public View {
public:
    Ref<View> hitTestWithEvent(Point point, const TouchEvent& event) override
    {
        const auto hit = View::hitTestWithEvent(point, event);
        return hit.get() == this ? nullptr : hit;
    }
};

void slideOut(const Ref<View>& inputView)
{
    const auto host = as<InputViewHost>(inputView->superview());
    if (!host)
        return;
    // The overlay stays in the window until the slide ends, so it stops taking touches at once.
    host->setUserInteractionEnabled(false);
    animate(
        {.duration = kSlideDuration, .curve = AnimationCurve::Glide},
        [&] { host->setTransform(Transform::translation(0, inputView->frame().height)); },
        [host](bool) { host->removeFromSuperview(); });
}

void slideIn(const Ref<View>& inputView, const Rect& frame)
{
    const auto host = make<InputViewHost>();
    // The view is put at its starting place, one height below its resting place, without
    // animation; only the slide up that follows is meant to be seen.
    performWithoutAnimation([&] {
        Application::shared().window()->addOverlay(host, OverlayLevel::InputView);
        host->addSubview(inputView);
        inputView->setFrame(frame);
        host->setTransform(Transform::translation(0, frame.height));
    });
    animate({.duration = kSlideDuration, .curve = AnimationCurve::Glide, .allowUserInteraction = true},
            [&] { host->setTransform({}); });
}

} // namespace

Focus& Focus::shared()
{
    return Environment::current().shared<Focus>();
}

bool Focus::moveTo(const Ref<Responder>& responder)
{
    bool isFree = true;
    if (const auto previous = firstResponder()) {
        // _update does nothing while _isMoving is set, so a holder that calls clear() as it
        // resigns does not hide the keyboard. Putting back the earlier value, not false, keeps a
        // nested moveTo from ending the hold of the outer one. The hold ends with this block,
        // before the _update below.
        const Subscription restore([this, was = std::exchange(_isMoving, true)] { _isMoving = was; });
        // Resigning may hand the focus to a third responder, which then keeps it.
        isFree = previous->resignFirstResponder() && (!firstResponder() || firstResponder() == responder);
    }
    if (isFree)
        _firstResponder = responder;
    // Runs after a refusal too, since updates asked for during the resignation were skipped.
    _update();
    return isFree;
}

void Focus::clear()
{
    _firstResponder = nullptr;
    _update();
}

void Focus::viewWillLeaveWindow(const Ref<View>& view)
{
    if (!_isInside(view))
        return;
    firstResponder()->resignFirstResponder();
    // An override may have refused, or handed the focus to another view inside the one that
    // leaves, so the focus is checked again and taken away.
    if (_isInside(view))
        clear();
}

void Focus::viewDidEnterWindow(const Ref<View>& view)
{
    // A view that took the focus before it had a window was inactive in _update until now.
    if (_isInside(view))
        _update();
}

void Focus::windowDidResize()
{
    if (_inputView)
        _inputView->setFrame(_inputViewFrame());
    _update();
}

void Focus::setSystemKeyboardFrame(const Rect& frame)
{
    // Every empty frame is stored as the same rectangle, so _announceKeyboardFrame sees no change
    // between two of them.
    _systemKeyboardFrame = frame.isEmpty() ? Rect() : frame;
    _update();
}

void Focus::revealCaret(bool animated)
{
    const auto view = _viewOnScreen();
    const auto client = as<TextInputClient>(view);
    if (!client || !client->acceptsTextInput())
        return;
    // Pending layout has to run first, or the caret would be measured in its old place.
    view->window()->layoutIfNeeded();
    // The negative inset enlarges the rectangle: a caret at y 100 with height 20 becomes y 88 with
    // height 44.
    view->revealRect(client->caretRect().insetBy(0, -kCaretMargin), animated);
}

Ref<View> Focus::_viewOnScreen() const
{
    const auto view = as<View>(firstResponder());
    return view && view->window() ? view : nullptr;
}

bool Focus::_isInside(const Ref<View>& view) const
{
    const auto focused = as<View>(firstResponder());
    return focused && focused->isDescendantOfView(view);
}

void Focus::_update()
{
    if (_isMoving)
        return;

    const auto responder = firstResponder();
    // A responder that is not a view is active at once; a view is active only while it has a
    // window.
    const bool isActive = responder && (!as<View>(responder) || _viewOnScreen());
    _showInputView(isActive ? responder->inputView() : nullptr);
    _announceKeyboardFrame(_inputView ? _inputViewFrame() : _systemKeyboardFrame);
    _makeRoomForKeyboard();

    // The caret has its place only once whoever moved the focus has finished.
    if (isActive)
        RunLoop::main().post([] { shared().revealCaret(true); });
}

void Focus::_showInputView(const Ref<View>& inputView)
{
    if (inputView == _inputView)
        return;
    // _inputViewFrame reads _inputView, so the new view must be stored before slideIn is called.
    if (const auto previous = std::exchange(_inputView, inputView))
        slideOut(previous);
    if (inputView)
        slideIn(inputView, _inputViewFrame());
}

Rect Focus::_inputViewFrame() const
{
    const Size screen = Application::shared().screenSize();
    const float height = _inputView->frame().height;
    // On a screen of 400 by 800, an input view 300 high gets (0, 500, 400, 300).
    return {0, screen.height - height, screen.width, height};
}

void Focus::_announceKeyboardFrame(const Rect& frame)
{
    if (frame == _keyboardFrame)
        return;

    const Rect previous = std::exchange(_keyboardFrame, frame);
    // A keyboard that hides ends at its old size just below the screen: (0, 500, 400, 300) on a
    // screen 800 high becomes (0, 800, 400, 300).
    const Rect below(previous.x, Application::shared().screenSize().height, previous.width, previous.height);
    const UserInfo info{{kKeyboardEndFrameKey, frame.isEmpty() ? below : frame}};
    auto& center = NotificationCenter::defaultCenter();
    center.post(KeyboardWillChangeFrameNotification, nullptr, info);
    center.post(frame.isEmpty() ? KeyboardWillHideNotification : KeyboardWillShowNotification, nullptr, info);
}

void Focus::_makeRoomForKeyboard()
{
    Ref<ScrollView> outermost;
    for (auto view = _viewOnScreen(); view; view = view->superview()) {
        const auto scrollView = as<ScrollView>(view);
        // Later matches replace earlier ones on the way up, so the outermost scroll view without
        // paging remains.
        if (scrollView && !scrollView->isPagingEnabled())
            outermost = scrollView;
    }

    const auto previous = std::exchange(_coveredScrollView, outermost).lock();
    // The scroll view that made room before gets its space back when the focus has moved out of it
    // or ended.
    if (previous && previous != outermost)
        previous->_setKeyboardOverlap(0);
    if (outermost) {
        const Rect covered = outermost->convertRectFromView(_keyboardFrame, nullptr).intersection(outermost->bounds());
        // Measured from the top of the covered part to the bottom of the scroll view: bounds that
        // end at 700, covered from 500 down, give 200.
        outermost->_setKeyboardOverlap(covered.isEmpty() ? 0 : outermost->bounds().maxY() - covered.y);
    }
}

} // namespace toolkit
