/*
 * Turns SDL events into calls on the Application, keeping no state between them. Fingers and the
 * left mouse button both end up as touches, so a drag with the mouse follows the same path as one
 * on a touch screen. Editing keys and shortcuts go one way, typed text and unfinished compositions
 * another. Events of other types are dropped.
 */
#include "platform/window/InputTranslator.h"

#include "platform/foundation/Handle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/views/Application.h"

#include <SDL.h>

#include <limits>

namespace toolkit {

namespace {

// Mouse touches share handleTouch with fingers, so the mouse takes the lowest id to stay apart
// from theirs.
constexpr PointerId kMousePointer = std::numeric_limits<PointerId>::min();
constexpr float kPointsPerWheelNotch = 44;

std::optional<Key> shortcutFor(SDL_Keycode code)
{
    switch (code) {
    case SDLK_a: return Key::SelectAll;
    case SDLK_x: return Key::Cut;
    case SDLK_c: return Key::Copy;
    case SDLK_v: return Key::Paste;
    default: return std::nullopt;
    }
}

// Named keys count with or without Control, but letters only with it. A plain letter gives null
// here, since its character arrives as SDL_TEXTINPUT.
std::optional<Key> keyFor(SDL_Keycode code, bool control)
{
    switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return control ? shortcutFor(code) : std::nullopt;
    }
}

void handleKey(const SDL_Keysym& pressed, Application& application)
{
    const bool control = pressed.mod & KMOD_CTRL;
    if (const auto key = keyFor(pressed.sym, control))
        application.handleKey({*key, (pressed.mod & KMOD_SHIFT) != 0, control});
}

void handleFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase, Application& application)
{
    // A touchpad reports fingers too, but they are not on the screen.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(finger.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        return;
    const Size screen = application.screenSize();
    // SDL gives finger positions as fractions of the window, so 0.5 on a screen 400 wide is 200,
    // and unitsPerPoint plays no part.
    application.handleTouch(finger.fingerId, phase, {finger.x * screen.width, finger.y * screen.height});
}

/// SDL counts the caret in code points.
void handleComposition(std::string_view text, int caret, Application& application)
{
    // The application takes the caret as an offset in bytes: in "éa" a caret of 1 becomes 2, as é
    // takes two bytes in UTF-8. A negative caret counts as 0.
    application.handleComposition(text, utf8FromCodePoints(codePoints(text).substr(0, std::max(caret, 0))).size());
}

} // namespace

void translateInput(const SDL_Event& event, float unitsPerPoint, Application& application)
{
    // Mouse positions come in window units: at 2 units per point, (300, 100) becomes (150, 50).
    const auto pointAt = [unitsPerPoint](int x, int y) { return Point(x, y) * (1 / unitsPerPoint); };

    switch (event.type) {
    case SDL_FINGERDOWN: return handleFinger(event.tfinger, TouchPhase::Began, application);
    case SDL_FINGERMOTION: return handleFinger(event.tfinger, TouchPhase::Moved, application);
    case SDL_FINGERUP: return handleFinger(event.tfinger, TouchPhase::Ended, application);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const TouchPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
            application.handleTouch(kMousePointer, phase, pointAt(event.button.x, event.button.y));
        }
        return;
    case SDL_MOUSEMOTION:
        // Movement counts as a touch only while the left button is held; hovering is ignored.
        if (event.motion.state & SDL_BUTTON_LMASK)
            application.handleTouch(kMousePointer, TouchPhase::Moved, pointAt(event.motion.x, event.motion.y));
        return;
    case SDL_MOUSEWHEEL:
        // SDL counts y as positive away from the user, hence the sign: half a notch that way gives
        // y = -22.
        return application.handleWheel(pointAt(event.wheel.mouseX, event.wheel.mouseY),
                                       Point{event.wheel.preciseX, -event.wheel.preciseY} * kPointsPerWheelNotch);
    // Repeats of a held key pass through too, while releases are not handled.
    case SDL_KEYDOWN: return handleKey(event.key.keysym, application);
    case SDL_TEXTINPUT: return application.handleText(event.text.text);
    case SDL_TEXTEDITING: return handleComposition(event.edit.text, event.edit.start, application);
    case SDL_TEXTEDITING_EXT:
        // SDL leaves this text for the receiver to free. The temporary handle holds it until the
        // call returns, so such an event must be translated only once.
        return handleComposition(Handle<char, SDL_free>(event.editExt.text).get(), event.editExt.start, application);
    default: return;
    }
}

} // namespace toolkit
