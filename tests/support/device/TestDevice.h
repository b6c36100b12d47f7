#pragma once

#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"
#include "support/environment/TestEnvironment.h"

#include <chrono>

namespace support {

using namespace toolkit;
using namespace std::chrono_literals;

using Duration = std::chrono::duration<double>;

enum class Model { Phone, Tablet };

/// A screen without a display, in a test environment of its own: 320 x 568 for a phone, 768 x 1024 for a tablet.
/// Time passes only in `advance` and `settle`.
class TestDevice {
public:
    explicit TestDevice(Model model = Model::Phone, float scale = 2, Threading threading = Threading::Simulated);
    ~TestDevice();

    /// The clock, locale, zones and home folders.
    TestEnvironment& environment() { return _environment; }
    Application& application() { return Application::shared(); }
    Ref<Window> window() { return application().window(); }

    /// Changes the kind of device. Call it before showing anything.
    void become(Model model, float scale = 2);
    /// Turns the screen and settles.
    void rotateTo(InterfaceOrientation orientation);

    /// Makes the controller the window's root and settles.
    void show(const Ref<ViewController>& controller);
    /// Adds the view to the window and settles. A view without a size fills the window.
    void show(const Ref<View>& view);

    /// Lets time pass: frame by frame while something moves, in larger steps otherwise.
    void advance(Duration duration);
    /// Runs pending work, and lets time pass until nothing moves. Timers that are not due by then do not fire.
    void settle();

    /// The texts that can be seen, back to front; those of views that are hidden, clipped away, off screen or
    /// wholly behind an opaque view are left out.
    std::vector<std::string> visibleTexts();
    /// Whether a visible text contains `text`.
    bool shows(std::string_view text);
    /// The frontmost visible view with exactly that text, else the frontmost whose text contains it, else null.
    Ref<View> viewWithText(std::string_view text);
    /// The visible views of a class, back to front.
    template <class T>
    std::vector<Ref<T>> viewsOfClass()
    {
        std::vector<Ref<T>> matches;
        for (const auto& view : _visibleViews()) {
            if (auto match = as<T>(view))
                matches.push_back(match);
        }
        return matches;
    }
    /// The frontmost visible view of a class, or null.
    template <class T>
    Ref<T> viewOfClass()
    {
        const auto matches = viewsOfClass<T>();
        return matches.empty() ? nullptr : matches.back();
    }
    /// The part of a view that its ancestors let show, in the window.
    Rect visibleRectOf(const Ref<View>& view);

    /// The colour on screen at a point.
    Color colorAt(Point point);
    /// Writes the screen as it is now.
    void writePng(const std::string& path);

private:
    std::vector<Ref<View>> _visibleViews();
    void _update();

    TestEnvironment _environment;
};

} // namespace support
