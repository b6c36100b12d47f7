/*
 * Shows the shared application's frames in an SDL window and feeds SDL's events back to it.
 * `SystemWindow` takes hold of a `Connection` only once that has opened fully, and passes each
 * round on to it. A round runs the due work, copies the painted pixels to the window surface,
 * matches text input to the focused view, and then sleeps in SDL until an event, the next work or
 * the timeout. Events set flags, adopt a new size or go to the application, so what they change is
 * seen in the following round. SDL itself is shut down only when the `Connection` is destroyed.
 */
#include "platform/window/SystemWindow.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Handle.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/views/Application.h"
#include "platform/window/InputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr int kSmallestSide = 320;
constexpr float kStandardDotsPerInch = 96;
constexpr double kLongestSleep = 3600;

// Call this straight after the failure, since a later SDL call may replace the message.
[[nodiscard]] Error lastError()
{
    return {"SystemWindowErrorDomain", 1, SDL_GetError()};
}

bool usesDriver(std::string_view name)
{
    // Null until a video driver has been initialised, and then no name matches.
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver && driver == name;
}

/// X11 counts windows in pixels however dense the screen is, so there a point may take several of its units.
float unitsPerPoint()
{
    float dotsPerInch = 0;
    if (!usesDriver("x11") || SDL_GetDisplayDPI(0, nullptr, &dotsPerInch, nullptr) != 0)
        return 1;
    // Rounds up only from three quarters on: 144 dpi gives 1.5 + 0.25, so 1, while 168 dpi gives
    // 1.75 + 0.25, so 2. The lower bound catches screens that report very few dots, where the
    // floor would be 0.
    return std::clamp(std::floor(dotsPerInch / kStandardDotsPerInch + 0.25f), 1.f, 3.f);
}

/// SDL's video subsystem, for as long as this lives.
struct Video {
    Video()
    {
        // Without these two, SDL would report one finger as touch and as mouse events, and one
        // click likewise.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The click that brings the window to the front also counts as a click on what lies under
        // it.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // SDL keeps the screen saver off unless told otherwise.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        // SDL falls back on a driver that shows nothing, which is of use only to whoever asked for it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // The hint can also come from the environment, so a driver without a display passes
            // when it was named there. Otherwise the error set below becomes the message that
            // `open` returns.
            isAvailable = SDL_GetHint(SDL_HINT_VIDEODRIVER) || !(usesDriver("offscreen") || usesDriver("dummy"));
            if (!isAvailable)
                SDL_SetError("There is no display");
        }
        // Finished pixels need no GL stack, which costs a hundred megabytes; other drivers cannot do without.
        if (usesDriver("x11"))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Video(const Video&) = delete;
    // Ends all of SDL, so whatever SDL made must be gone by now; the member order in `Connection`
    // sees to that.
    ~Video() { SDL_Quit(); }

    bool isAvailable = false;
};

// A link of any other kind is dropped silently.
void openWithSystem(const Url& url)
{
    // A message link comes from the share sheet, and only fills in a draft.
    if (isHarmlessLink(url) || url.hasScheme("sms"))
        SDL_OpenURL(url.absoluteString().c_str());
}

} // namespace

/// An open window and its ties to the application and the run loop.
class SystemWindow::Connection {
public:
    // Undoes what `open` hooked up, before the members go: a wake-up after that would push an
    // event into an SDL that has quit. It also runs when `open` failed halfway, with some or all
    // of the hooks never set.
    ~Connection()
    {
        RunLoop::main().setWakeUpHandler(nullptr);
        _application.setClipboard({});
        setLinkOpener(nullptr);
    }

    [[nodiscard]] std::optional<Error> open(const std::string& title)
    {
        if (!_video.isAvailable)
            return lastError();
        // Needs a running video driver, as it asks for the driver's name. Each conversion by
        // `_units` below depends on it.
        _unitsPerPoint = unitsPerPoint();
        const Size size = _application.screenSize();
        _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       _units(size.width), _units(size.height),
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        // Fetching the surface here makes a display that cannot provide one fail in `open`, and
        // not later in the loop.
        if (!_window || !SDL_GetWindowSurface(_window.get()))
            return lastError();
        SDL_SetWindowMinimumSize(_window.get(), _units(kSmallestSide), _units(kSmallestSide));
        // SDL may start with text input on. `_caret` starts empty, so `_followFocus` would see no
        // change and leave it on.
        SDL_StopTextInput();
        // The system need not grant the size asked for, so the application takes over the real
        // one.
        _adoptSize();

        // SDL allocates the text that it returns; the handle frees it once the string has been
        // copied.
        _application.setClipboard({[] { return std::string(Handle<char, SDL_free>(SDL_GetClipboardText()).get()); },
                                   [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
        setLinkOpener(openWithSystem);
        // The loop sleeps inside SDL, and an event is what ends that wait. One queued event is
        // enough, so repeated wake-ups do not fill the queue.
        RunLoop::main().setWakeUpHandler([] {
            SDL_Event wakeUp{.type = SDL_USEREVENT};
            if (!SDL_HasEvent(SDL_USEREVENT))
                SDL_PushEvent(&wakeUp);
        });
        return std::nullopt;
    }

    void runOnce(std::optional<double> timeout)
    {
        // Work may change views, so it comes before presenting; both may move the focus or
        // schedule more work, so the focus and the sleep are settled after them.
        RunLoop::main().runDue();
        _present();
        _followFocus();

        const double untilWork = RunLoop::main().timeUntilNextWork().value_or(kLongestSleep);
        // With work due in 0.25 seconds and no timeout this is 0.25, a wait of 250 ms. The cap of
        // an hour keeps the milliseconds, at most 3,600,000, within an int.
        const double sleep = std::min({untilWork, timeout.value_or(kLongestSleep), kLongestSleep});
        SDL_Event event;
        // Rounding up turns 0.4 ms into 1; rounding down would give 0 and spin until the work is
        // due. Overdue work makes the wait 0, which only polls. A close during this round's work
        // is noticed here, before sleeping.
        if (isClosed || !SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(std::max(sleep, 0.0) * 1000))))
            return;
        // Empties the queue, so that a burst of moves costs one frame and not one each.
        do
            _handle(event);
        while (SDL_PollEvent(&event));
    }

    bool isClosed = false;
    int presentedFrameCount = 0;

private:
    int _units(float points) const { return static_cast<int>(std::lround(points * _unitsPerPoint)); }

    // Derives the scale and the size in points from the surface that SDL really gives. A surface
    // fetched before a resize is no longer valid, so it is asked for anew.
    void _adoptSize()
    {
        int width = 0;
        SDL_GetWindowSize(_window.get(), &width, nullptr);
        const SDL_Surface* const surface = SDL_GetWindowSurface(_window.get());
        // A width of 0 would be a division by zero below.
        if (!surface || width == 0)
            return;
        // On X11 with 2 units to a point, 750 units and 750 pixels give 2. Elsewhere, 400 units on
        // 800 pixels give 2 as well, and a screen 400 points wide.
        const float scale = std::max(1.f, std::round(_unitsPerPoint * surface->w / width));
        Environment::current().setScreenScale(scale);
        _application.setScreenSize({surface->w / scale, surface->h / scale});
        _showsStalePixels = true;
    }

    // Losing focus cancels the touches because the release may go to another window, which would
    // leave a finger down for good.
    void _handle(const SDL_Event& event)
    {
        if (event.type == SDL_QUIT)
            isClosed = true;
        else if (event.type != SDL_WINDOWEVENT)
            translateInput(event, _unitsPerPoint, _application);
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            _adoptSize();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            _showsStalePixels = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _application.cancelAllTouches();
    }

    void _present()
    {
        std::vector<Rect> painted = _application.needsFrame() ? _application.renderFrame() : std::vector<Rect>{};
        SDL_Surface* const target = SDL_GetWindowSurface(_window.get());
        if (!target || (painted.empty() && !_showsStalePixels))
            return;

        const Bitmap& frame = _application.frameBuffer();
        // After a resize the frame and the surface can differ in size, so only the area that both
        // have is copied.
        const Rect shared(0, 0, std::min(frame.pixelWidth(), target->w), std::min(frame.pixelHeight(), target->h));
        // New or uncovered surfaces need the whole frame, even where the application painted
        // nothing or only a part.
        if (std::exchange(_showsStalePixels, false))
            painted = {shared};

        std::vector<SDL_Rect> updates;
        for (const Rect& rect : painted) {
            if (const Rect part = rect.intersection(shared); !part.isEmpty())
                updates.push_back(_copy(frame, part, *target));
        }
        SDL_UpdateWindowSurfaceRects(_window.get(), updates.data(), static_cast<int>(updates.size()));
        ++presentedFrameCount;
    }

    static SDL_Rect _copy(const Bitmap& frame, const Rect& pixels, SDL_Surface& target)
    {
        const SDL_Rect area(pixels.x, pixels.y, pixels.width, pixels.height);
        const std::ptrdiff_t row = area.y;
        // The source offset counts pixels, the target offset bytes. For x 10 and y 2 in a frame
        // 100 pixels wide, the source starts 2 * 100 + 10 = 210 pixels in; the target skips two
        // pitches and ten times its own pixel size.
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_XRGB8888, frame.pixels() + row * frame.pixelWidth() + area.x,
                          static_cast<int>(frame.pixelWidth() * sizeof(std::uint32_t)), target.format->format,
                          static_cast<char*>(target.pixels) + row * target.pitch +
                              std::ptrdiff_t{area.x} * target.format->BytesPerPixel,
                          target.pitch);
        return area;
    }

    /// Turns the system's text input, and with it an on-screen keyboard, on while a view wants text.
    void _followFocus()
    {
        const std::optional<Rect> caret = _application.textInputRect();
        if (caret == _caret)
            return;
        // The area is sent before input starts, and again whenever the caret moves, so that an
        // input method's window can follow it. Starting happens only on the change from no caret
        // to one.
        if (caret) {
            const SDL_Rect area{_units(caret->x), _units(caret->y), _units(caret->width), _units(caret->height)};
            SDL_SetTextInputRect(&area);
        }
        if (!caret)
            SDL_StopTextInput();
        else if (!_caret)
            SDL_StartTextInput();
        _caret = caret;
    }

    Application& _application = Application::shared();
    // Declared before the window, and so destroyed after it: the window must go before SDL quits.
    Video _video;
    Handle<SDL_Window, SDL_DestroyWindow> _window;
    float _unitsPerPoint = 1;
    bool _showsStalePixels = true;
    // The caret last told to SDL; empty means that text input is off.
    std::optional<Rect> _caret;
};

SystemWindow::SystemWindow() = default;
SystemWindow::~SystemWindow() = default;

std::optional<Error> SystemWindow::open(const std::string& title)
{
    require(!_connection, "A window is opened once");
    // Kept local until it has opened, so a failed attempt cleans up after itself and `open` may be
    // tried again.
    auto connection = std::make_unique<Connection>();
    if (auto error = connection->open(title))
        return error;
    _connection = std::move(connection);
    return std::nullopt;
}

// Runs at least one round, whose check that the window is open comes before the flag is read.
void SystemWindow::run()
{
    do
        runOnce(std::nullopt);
    while (!_connection->isClosed);
}

void SystemWindow::runOnce(std::optional<double> timeout)
{
    require(_connection != nullptr, "The window is open");
    _connection->runOnce(timeout);
}

// Only sets a flag: the round under way still finishes, and the window stays until this object is
// destroyed. Before `open` it does nothing.
void SystemWindow::close()
{
    if (_connection)
        _connection->isClosed = true;
}

int SystemWindow::presentedFrameCount() const
{
    return _connection ? _connection->presentedFrameCount : 0;
}

} // namespace toolkit
