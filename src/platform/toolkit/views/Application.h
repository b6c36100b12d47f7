#pragma once

#include "platform/graphics/Font.h"
#include "platform/toolkit/input/Responder.h"
#include "platform/toolkit/views/InterfaceOrientation.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {
struct Notification;
}

namespace graphics {
class Bitmap;
}

namespace toolkit {

class Window;

/// Posted for the keyboard and for input views. `keyboardEndFrame` reads the new frame from them.
inline constexpr char KeyboardWillShowNotification[] = "KeyboardWillShowNotification";
inline constexpr char KeyboardWillHideNotification[] = "KeyboardWillHideNotification";
inline constexpr char KeyboardWillChangeFrameNotification[] = "KeyboardWillChangeFrameNotification";
/// Posted once the preferred fonts have changed.
inline constexpr char TextSizeDidChangeNotification[] = "TextSizeDidChangeNotification";
/// Posted once the window has its new size.
inline constexpr char OrientationDidChangeNotification[] = "OrientationDidChangeNotification";

/// In the window's coordinates; just below the window for a keyboard that hides.
Rect keyboardEndFrame(const Notification& notification);

enum class LayoutDirection { LeftToRight = 0, RightToLeft = 1 };
enum class StatusBarStyle { Default = 0, LightContent = 1 };

/// Pixels that a frame took from the frame before rather than painting them: `area` shows what lay at `area` less
/// `offset` in the frame before. In pixels.
struct MovedPixels {
    Rect area;
    Point offset;
    bool operator==(const MovedPixels&) const = default;
};

/// How the application reaches the system's clipboard. Without one, copied text stays in the process.
struct Clipboard {
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};

/// The toolkit as a host sees it: touches, keys and text go in, pixels come out. Time is the run loop's, so a host
/// runs the loop, renders while `needsFrame()`, and sleeps until the loop's next deadline or the next input.
/// Places and lengths are in points. Main thread only.
class Application final : public Object {
public:
    Application();
    ~Application() override;

    /// The application of the current environment, made on first use with a screen that suits the device kind.
    static Application& shared();

    // The screen

    const Ref<Window>& window() const;
    Size screenSize() const;
    /// Resizes the window. A change between taller and wider counts as a rotation.
    void setScreenSize(Size size);
    InterfaceOrientation statusBarOrientation() const;
    /// Turns the screen, unless the frontmost controller does not support the orientation.
    bool rotateTo(InterfaceOrientation orientation);
    /// Tries the last refused `rotateTo` again.
    void attemptRotationToDeviceOrientation();
    /// The screen without the status bar.
    Rect applicationFrame() const;
    /// The strip at the top that the system covers; 0 unless the host says otherwise.
    float statusBarHeight() const;
    void setStatusBarHeight(float height);

    // Frames

    /// Whether anything may have changed since the last frame.
    bool needsFrame() const;
    /// Whether an animation or a scroll is under way.
    bool isAnimating() const;
    /// Lays out, draws and composites what has changed. Answers the rectangles of `frameBuffer()` that were painted,
    /// in pixels; none when the picture is the same.
    std::vector<Rect> renderFrame();
    /// The picture of the last frame, at the screen's scale.
    const Bitmap& frameBuffer() const;
    /// What the last frame moved within `frameBuffer()` rather than painting it; its rectangles are among those that
    /// `renderFrame()` answered. A host that keeps a copy of the picture may move its own pixels the same way.
    const std::vector<MovedPixels>& movedPixels() const;
    /// Makes the next frame paint every pixel afresh rather than keep or move what has not changed. The picture is
    /// the same: this is for checking that it is.
    void setNeedsFullRepaint();

    // Input

    void handleTouch(PointerId pointer, TouchPhase phase, Point location);
    void cancelAllTouches();
    /// Scrolls the view under `location`; a positive `delta` raises its offset.
    void handleWheel(Point location, Point delta);
    /// Answers whether a responder used the key.
    bool handleKey(const KeyEvent& event);
    void handleText(std::string_view text);
    /// Text that an input method is still composing, with its caret in bytes.
    void handleComposition(std::string_view text, std::size_t caretOffset);

    // Focus and keyboard

    Ref<Responder> firstResponder() const;
    /// Makes whoever has the focus resign; false when it refuses.
    bool endEditing();
    /// The caret in the window while a view wants typed text: the host then turns the system's text input on.
    std::optional<Rect> textInputRect() const;
    /// The host reports the part of the window that the system's keyboard covers; empty when it hides.
    void setKeyboardFrame(const Rect& frame);
    /// What the keyboard or an input view covers now; empty when neither shows.
    Rect keyboardFrame() const;
    /// The height to plan with before the keyboard has shown.
    float defaultKeyboardHeight(InterfaceOrientation orientation) const;

    void setClipboard(Clipboard clipboard);
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);

    // Settings

    TextSize textSize() const { return currentTextSize(); }
    /// A change posts `TextSizeDidChangeNotification`.
    void setTextSize(TextSize size);
    /// Follows the language that the texts are read in (`Bundle::language`) unless the host has set it.
    LayoutDirection layoutDirection() const;
    void setLayoutDirection(LayoutDirection direction);
    /// True while the host only takes its launch picture, so that screens leave out what would be stale.
    bool isCapturingLaunchImage() const;
    void setCapturingLaunchImage(bool capturing);
    /// The host shows these two, if it has a place for them.
    bool isNetworkActivityIndicatorVisible() const;
    void setNetworkActivityIndicatorVisible(bool visible);
    StatusBarStyle statusBarStyle() const;
    void setStatusBarStyle(StatusBarStyle style);

private:
    struct State;

    void _followStatusBarTap(PointerId pointer, TouchPhase phase, Point location);
    Ref<Responder> _keyTarget() const;
    void _setScreen(Size size, InterfaceOrientation orientation);

    std::unique_ptr<State> _state;
};

} // namespace toolkit
