/*
 * Stands between the host and a single window. Touches, wheel turns, keys and text come in and are
 * steered to a view or responder; renderFrame lays the window out and gives back the areas that
 * changed. What has to outlast a call lives in State, while focus and the keyboard's frame are
 * kept by Focus. Keys, text and composition share _keyTarget, so an overlay in front receives them
 * before anything beneath it. Changes of screen or text size are stored first and announced
 * afterwards, so that observers read the new values.
 */
#include "platform/toolkit/views/Application.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/input/TextInputClient.h"
#include "platform/toolkit/input/private/Focus.h"
#include "platform/toolkit/input/private/TouchDispatcher.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/views/ScrollView.h"
#include "platform/toolkit/views/Window.h"
#include "platform/toolkit/views/private/Compositor.h"

namespace toolkit {
namespace {

constexpr Size kPhoneScreen{320, 568};
constexpr Size kTabletScreen{768, 1024};

/// By orientation.
struct KeyboardHeights {
    float portrait;
    float landscape;
};

constexpr KeyboardHeights kPhoneKeyboard{216, 162};
constexpr KeyboardHeights kTabletKeyboard{264, 352};

// Searches depth first and from the front, as later subviews lie over earlier ones. Hidden views
// and those wholly outside the window are skipped with all they contain. A scroll view that
// refuses is still searched for one inside it.
Ref<ScrollView> scrollViewThatScrollsToTop(const Ref<View>& view)
{
    if (!view || view->isHidden() ||
        !view->convertRectToView(view->bounds(), nullptr).intersects(view->window()->bounds()))
        return nullptr;
    const auto scrollView = as<ScrollView>(view);
    if (scrollView && scrollView->scrollsToTop() && scrollView->isScrollEnabled())
        return scrollView;

    const auto subviews = view->subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (auto found = scrollViewThatScrollsToTop(*subview))
            return found;
    }
    return nullptr;
}

// Gives null for a responder without the focus. _keyTarget may fall back to an overlay or the root
// view, which must not receive text merely for being there.
Ref<TextInputClient> textClient(const Ref<Responder>& responder)
{
    const auto client = responder && responder->isFirstResponder() ? as<TextInputClient>(responder) : nullptr;
    return client && client->acceptsTextInput() ? client : nullptr;
}

} // namespace

struct Application::State {
    Ref<Window> window = make<Window>(Rect(Point(), isTablet() ? kTabletScreen : kPhoneScreen));
    Compositor compositor;
    TouchDispatcher touches;
    // The pointer that went down on the status bar and has not left it since.
    std::optional<PointerId> statusBarPointer;
    // The orientation that the front controller last turned down, kept for
    // attemptRotationToDeviceOrientation.
    std::optional<InterfaceOrientation> refusedOrientation;
    Clipboard clipboard;
    std::string localClipboard;
    std::optional<LayoutDirection> layoutDirection;
    StatusBarStyle statusBarStyle = StatusBarStyle::Default;
    bool isCapturingLaunchImage = false;
    bool isNetworkActive = false;
};

// A notification without a frame gives an empty one, which a table takes to mean that nothing is
// covered.
Rect keyboardEndFrame(const Notification& notification)
{
    const Rect* frame = notification.get<Rect>(kKeyboardEndFrameKey);
    return frame ? *frame : Rect();
}

Application::Application() : _state(std::make_unique<State>()) {}

Application::~Application() = default;

Application& Application::shared()
{
    struct Holder {
        Ref<Application> application = make<Application>();
    };
    return *Environment::current().shared<Holder>().application;
}

const Ref<Window>& Application::window() const
{
    return _state->window;
}

Size Application::screenSize() const
{
    return window()->bounds().size();
}

// Derives the orientation from the shape without asking a view controller. Going from 320 x 568 to
// 568 x 320 in portrait gives LandscapeRight, whereas a wide size in either landscape keeps the
// one in use. A square counts as portrait.
void Application::setScreenSize(Size size)
{
    InterfaceOrientation orientation = statusBarOrientation();
    if (const bool isWide = size.width > size.height; isWide != isLandscape(orientation))
        orientation = isWide ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait;
    _setScreen(size, orientation);
}

InterfaceOrientation Application::statusBarOrientation() const
{
    return window()->orientation();
}

// Returns whether the window now has the orientation. Without a front controller nobody can
// object.
bool Application::rotateTo(InterfaceOrientation orientation)
{
    if (orientation == InterfaceOrientation::Unknown)
        return false;
    // Each request for a known orientation replaces an earlier refusal, even one that changes
    // nothing.
    _state->refusedOrientation.reset();
    if (orientation == statusBarOrientation())
        return true;

    const auto& root = window()->rootViewController();
    const auto front = root ? root->viewControllerForRotation() : nullptr;
    if (front && !(front->shouldAutorotate() && contains(front->supportedInterfaceOrientations(), orientation))) {
        _state->refusedOrientation = orientation;
        return false;
    }
    const Size size = screenSize();
    const bool turns = isLandscape(orientation) != isLandscape(statusBarOrientation());
    // The sides are swapped only between portrait and landscape, 320 x 568 becoming 568 x 320.
    // Turning from one landscape to the other keeps the size.
    _setScreen(turns ? Size{size.height, size.width} : size, orientation);
    return true;
}

void Application::attemptRotationToDeviceOrientation()
{
    // Works on a copy, since rotateTo clears the stored value and sets it again if the controller
    // still refuses.
    if (const auto orientation = _state->refusedOrientation)
        rotateTo(*orientation);
}

// Touches are cancelled while the window still has its old shape. Focus hears of the new size once
// the window has it, and the notification comes last. The same size in the same orientation does
// nothing.
void Application::_setScreen(Size size, InterfaceOrientation orientation)
{
    const bool rotates = orientation != statusBarOrientation();
    if (rotates)
        cancelAllTouches();
    else if (size == screenSize())
        return;

    window()->_setScreen(size, orientation);
    Focus::shared().windowDidResize();
    if (rotates)
        NotificationCenter::defaultCenter().post(OrientationDidChangeNotification, this);
}

Rect Application::applicationFrame() const
{
    return window()->applicationFrame();
}

float Application::statusBarHeight() const
{
    return window()->statusBarHeight();
}

void Application::setStatusBarHeight(float height)
{
    window()->_setStatusBarHeight(height);
}

// A frame is also due when none has been rendered yet or when the screen scale has changed since
// the last one.
bool Application::needsFrame() const
{
    const auto& buffer = _state->compositor.frameBuffer();
    return window()->_needsFrame || !buffer || buffer->scale() != Environment::current().screenScale();
}

bool Application::isAnimating() const
{
    return isFrameClockRunning();
}

std::vector<Rect> Application::renderFrame()
{
    if (!needsFrame())
        return {};
    window()->layoutIfNeeded();
    // Cleared after layout, which may itself ask for a frame, and before rendering, so that a
    // request made while rendering counts for the next frame.
    window()->_needsFrame = false;
    return _state->compositor.render(*window(), Environment::current().screenScale());
}

// Must not be called before the first renderFrame.
const Bitmap& Application::frameBuffer() const
{
    require(_state->compositor.frameBuffer() != nullptr, "No frame has been rendered yet");
    return *_state->compositor.frameBuffer();
}

const std::vector<MovedPixels>& Application::movedPixels() const
{
    return _state->compositor.moves();
}

void Application::setNeedsFullRepaint()
{
    // Both are needed: without the flag, renderFrame could return before it reaches the
    // compositor.
    _state->compositor.setNeedsFullRepaint();
    window()->_needsFrame = true;
}

void Application::handleTouch(PointerId pointer, TouchPhase phase, Point location)
{
    // A new touch has to meet the views where pending layout puts them.
    if (phase == TouchPhase::Began)
        window()->layoutIfNeeded();
    _state->touches.handle(*window(), pointer, phase, location);
    _followStatusBarTap(pointer, phase, location);
}

// Follows a tap on the status bar alongside the normal dispatch of the touch. With a bar 20 high,
// y from 0 up to but not including 20 is on it.
void Application::_followStatusBarTap(PointerId pointer, TouchPhase phase, Point location)
{
    const bool isOnBar = location.y >= 0 && location.y < statusBarHeight();
    if (phase == TouchPhase::Began && isOnBar)
        _state->statusBarPointer = pointer;
    // Waits while the pointer stays on the bar. Moving off it falls through and forgets the
    // pointer, so that sliding back and lifting is no tap.
    if (_state->statusBarPointer != pointer || phase == TouchPhase::Began || (phase == TouchPhase::Moved && isOnBar))
        return;

    _state->statusBarPointer.reset();
    if (phase != TouchPhase::Ended || !isOnBar)
        return;
    const auto overlay = window()->_frontOverlay();
    // With an overlay in front, only its own scroll views are considered. The horizontal offset
    // stays as it is.
    if (const auto scrollView = scrollViewThatScrollsToTop(overlay ? overlay : Ref<View>(window())))
        scrollView->setContentOffsetAnimated({scrollView->contentOffset().x, scrollView->minimumContentOffset().y},
                                             true);
}

void Application::cancelAllTouches()
{
    _state->statusBarPointer.reset();
    _state->touches.cancelAll();
}

// Ignored while any touch is in progress. Otherwise the turn is offered to the scroll views from
// the innermost outwards, until one accepts it.
void Application::handleWheel(Point location, Point delta)
{
    if (delta == Point() || !_state->touches.allTouches().empty())
        return;
    window()->layoutIfNeeded();
    for (auto view = window()->hitTestWithEvent(location, {}); view; view = view->superview()) {
        const auto scrollView = as<ScrollView>(view);
        if (scrollView && scrollView->_scrollByWheel(delta))
            return;
    }
}

// An overlay takes the keys itself unless the focus lies within it. Without an overlay, a focused
// view that has left the window is passed over for the root view; a responder that is not a view
// has no window to check.
Ref<Responder> Application::_keyTarget() const
{
    const auto responder = firstResponder();
    const auto view = as<View>(responder);
    const auto overlay = window()->_frontOverlay();
    if (overlay)
        return view && view->isDescendantOfView(overlay) ? view : overlay;
    if (responder && (!view || view->window()))
        return responder;
    return window()->_rootView();
}

bool Application::handleKey(const KeyEvent& event)
{
    const auto target = _keyTarget();
    if (!target || !target->keyPressed(event))
        return false;
    // The caret is brought into view only after a key that was used.
    Focus::shared().revealCaret(true);
    return true;
}

void Application::handleText(std::string_view text)
{
    if (const auto client = textClient(_keyTarget())) {
        client->insertText(text);
        Focus::shared().revealCaret(true);
    }
}

void Application::handleComposition(std::string_view text, std::size_t caretOffset)
{
    if (const auto client = textClient(_keyTarget())) {
        // The offset is held within the text: 7 in a text of 3 bytes becomes 3.
        client->setMarkedText(text, std::min(caretOffset, text.size()));
        Focus::shared().revealCaret(true);
    }
}

Ref<Responder> Application::firstResponder() const
{
    return Focus::shared().firstResponder();
}

// True when nothing has the focus afterwards or had it before; false when the responder refuses to
// give it up.
bool Application::endEditing()
{
    const auto responder = firstResponder();
    return !responder || responder->resignFirstResponder();
}

// The caret in window coordinates, or nothing if no text client has the focus or its view brings
// an input view of its own. A table uses it to scroll the caret clear of the keyboard.
std::optional<Rect> Application::textInputRect() const
{
    const auto view = as<View>(_keyTarget());
    const auto client = textClient(view);
    if (!client || view->inputView())
        return std::nullopt;
    return view->convertRectToView(client->caretRect(), nullptr);
}

void Application::setKeyboardFrame(const Rect& frame)
{
    Focus::shared().setSystemKeyboardFrame(frame);
}

Rect Application::keyboardFrame() const
{
    return Focus::shared().keyboardFrame();
}

// Landscape lowers the phone keyboard from 216 to 162 but raises the tablet one from 264 to 352.
float Application::defaultKeyboardHeight(InterfaceOrientation orientation) const
{
    const KeyboardHeights heights = isTablet() ? kTabletKeyboard : kPhoneKeyboard;
    return isLandscape(orientation) ? heights.landscape : heights.portrait;
}

void Application::setClipboard(Clipboard clipboard)
{
    _state->clipboard = std::move(clipboard);
}

// Reading and writing fall back to the local text independently, so a host should supply both
// functions or neither for copied text to be found again.
std::string Application::clipboardText() const
{
    return _state->clipboard.read ? _state->clipboard.read() : _state->localClipboard;
}

void Application::setClipboardText(const std::string& text)
{
    if (_state->clipboard.write)
        _state->clipboard.write(text);
    else
        _state->localClipboard = text;
}

// Setting the current size again announces nothing.
void Application::setTextSize(TextSize size)
{
    if (size == textSize())
        return;
    setCurrentTextSize(size);
    NotificationCenter::defaultCenter().post(TextSizeDidChangeNotification, this);
}

LayoutDirection Application::layoutDirection() const
{
    // A direction that was set explicitly wins over the language from then on.
    if (_state->layoutDirection)
        return *_state->layoutDirection;
    // The screens read in the language of their texts, whatever the region's formats.
    return Bundle::main().language().isRightToLeft() ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight;
}

void Application::setLayoutDirection(LayoutDirection direction)
{
    _state->layoutDirection = direction;
}

bool Application::isCapturingLaunchImage() const
{
    return _state->isCapturingLaunchImage;
}

void Application::setCapturingLaunchImage(bool capturing)
{
    _state->isCapturingLaunchImage = capturing;
}

bool Application::isNetworkActivityIndicatorVisible() const
{
    return _state->isNetworkActive;
}

void Application::setNetworkActivityIndicatorVisible(bool visible)
{
    _state->isNetworkActive = visible;
}

StatusBarStyle Application::statusBarStyle() const
{
    return _state->statusBarStyle;
}

// Stores the style and nothing more; it does not ask for a new frame.
void Application::setStatusBarStyle(StatusBarStyle style)
{
    _state->statusBarStyle = style;
}

} // namespace toolkit
