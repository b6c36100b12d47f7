/*
 * Runs the window loop on SDL's dummy video driver and checks when frames are presented and how
 * SDL input reaches views. Events go into SDL's own queue and are picked up by running the loop,
 * so the tests cover the path from raw event to touch, text or key command. Views are shown on the
 * simulated device, whose size sets the scale for finger positions.
 */
#include "platform/window/SystemWindow.h"
#include "platform/toolkit/controls/TextField.h"
#include "support/device/DeviceTest.h"
#include "support/environment/TestEnvironment.h"

#include <SDL.h>

namespace support {
namespace {

/// Records where fingers land and lift.
class TouchLog final : public View {
public:
    void touchesBeganWithEvent(const Touches& touches, const TouchEvent&) override { _record(touches); }
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent&) override { _record(touches); }

    std::vector<Point> points;

private:
    void _record(const Touches& touches) { points.push_back(touches.front()->locationInView(nullptr)); }
};

class OpenWindow : public DeviceTest {
protected:
    void SetUp() override
    {
        // SDL reads this hint when it starts video, so it must precede opening the window;
        // override priority beats an environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // An empty optional means the window opened.
        ASSERT_EQ(window.open("Test"), std::nullopt);
    }

    void send(SDL_Event event)
    {
        SDL_PushEvent(&event);
        window.runOnce(0);
        window.runOnce(0);
    }

    SystemWindow window;
};

TEST_F(OpenWindow, DrawsNothingWhileIdleAndOneFrameForAChange)
{
    const auto view = make<View>();
    device.show(view);
    window.runOnce(0);
    window.runOnce(0);
    const int frames = window.presentedFrameCount();
    // Without a frame drawn first, the idle comparison below would prove nothing.
    ASSERT_GT(frames, 0);

    for (int round = 0; round < 10; ++round) {
        device.environment().advance(1);
        window.runOnce(0);
    }
    EXPECT_EQ(window.presentedFrameCount(), frames);

    view->setBackgroundColor(Color::systemRed());
    window.runOnce(0);
    window.runOnce(0);
    // Two passes but one new frame: the second finds nothing changed.
    EXPECT_EQ(window.presentedFrameCount(), frames + 1);
}

TEST_F(OpenWindow, TheMouseAndFingersArriveAsTouchesInPoints)
{
    const auto log = make<TouchLog>();
    device.show(log);

    // The right button must leave no entry, so the log starts with the left press.
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 1, .y = 1}});
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 20}});
    send({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 12, .y = 20}});
    send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.5f, .y = 0.25f}});

    // SDL gives finger positions as fractions of the window: 0.5 × 320 = 160 and 0.25 × 568 = 142.
    EXPECT_EQ(log->points, (std::vector<Point>{{10, 20}, {12, 20}, {160, 142}}));
}

TEST_F(OpenWindow, TextInputFollowsTheFocusAndCutTextReachesTheSystemClipboard)
{
    const auto field = make<TextField>(Rect(0, 0, 200, 44));
    device.show(field);
    // Showing a field is not enough; text input starts once it becomes first responder and the
    // loop has run.
    EXPECT_FALSE(SDL_IsTextInputActive());

    field->becomeFirstResponder();
    window.runOnce(0);
    EXPECT_TRUE(SDL_IsTextInputActive());
    send({.text = {.type = SDL_TEXTINPUT, .text = "Tea"}});
    // Control-A selects the typed text and Control-X cuts it, which empties the field.
    for (const SDL_Keycode code : {SDLK_a, SDLK_x})
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code, .mod = KMOD_LCTRL}}});

    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(device.application().clipboardText(), "Tea");
    EXPECT_TRUE(SDL_HasClipboardText());
}

} // namespace
} // namespace support
