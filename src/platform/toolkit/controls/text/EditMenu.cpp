/*
 * Builds a strip of buttons once, then places it beside a rectangle in a window overlay. The menu
 * view itself takes part in hit testing only to notice touches outside the strip: these dismiss it
 * and fall through to what lies beneath. Choosing a command removes the menu before the command
 * runs.
 */
#include "platform/toolkit/controls/text/EditMenu.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kHeight = 38;
constexpr float kTitlePadding = 14;
constexpr float kDividerWidth = 0.5f;
constexpr float kGapToText = 12;
constexpr float kScreenMargin = 6;

} // namespace

EditMenu::EditMenu(const std::vector<Command>& commands) : _strip(make<View>())
{
    float x = 0;
    for (const Command& command : commands) {
        // The first button gets no divider. A divider takes no room of its own, as the next button
        // starts at the same x.
        if (x > 0) {
            const auto divider = make<View>(Rect(x, 0, kDividerWidth, kHeight));
            divider->setBackgroundColor(Color::gray(1, 0.25f));
            _strip->addSubview(divider);
        }
        const auto button = make<Button>(ButtonType::Custom);
        button->titleLabel()->setFont(Font::system(14));
        button->setTitleForState(command.title, ControlState::Normal);
        button->setTitleColorForState(Color::white(), ControlState::Normal);
        button->setFrame({x, 0, button->titleLabel()->intrinsicContentSize().width + 2 * kTitlePadding, kHeight});
        // The command is copied, since the vector belongs to the caller and need not outlast the
        // constructor.
        const auto choose = [this, perform = command.perform] {
            removeFromSuperview();
            perform();
        };
        button->addTargetActionForControlEvents(this, choose, ControlEvent::TouchUpInside);
        _strip->addSubview(button);
        x = button->frame().maxX();
    }
    _strip->setFrame({0, 0, x, kHeight});
    _strip->setBackgroundColor(Color::hex(0x26272B));
    _strip->layer()->setCornerRadius(8);
}

void EditMenu::showBeside(const Rect& rect, const Ref<View>& view)
{
    const auto screen = view->window();
    if (!screen)
        return;
    screen->addOverlay(this, OverlayLevel::InputView);

    Rect room = screen->applicationFrame().insetBy(kScreenMargin, kScreenMargin);
    // The room ends 6 above the keyboard. With room from y 26 and a keyboard at 264, the height is
    // at most 264 - 6 - 26 = 232.
    if (const Rect keyboard = Application::shared().keyboardFrame(); !keyboard.isEmpty())
        room.height = std::min(room.height, keyboard.y - kScreenMargin - room.y);
    const Rect target = view->convertRectToView(rect, nullptr);
    const float width = _strip->frame().width;
    const float above = target.y - kGapToText - kHeight;
    // With room from y 26, the strip fits above only if the target starts at 76 or lower: 12 for
    // the gap and 38 for the strip.
    const float y = above >= room.y ? above : target.maxY() + kGapToText;
    // The outer maximum wins, so a strip wider than the room keeps its left end in view and runs
    // over on the right.
    _strip->setFrameOrigin({std::max(room.x, std::min(target.midX() - width / 2, room.maxX() - width)),
                            std::max(room.y, std::min(y, room.maxY() - kHeight))});
    // Added last, because boundsDidChange takes a strip with a superview as the sign that the menu
    // has been placed.
    addSubview(_strip);
}

Ref<View> EditMenu::hitTestWithEvent(Point point, const TouchEvent& event)
{
    if (_strip->frame().contains(point))
        return View::hitTestWithEvent(point, event);
    _dismiss();
    // Null lets the search go on, so the same touch also reaches the view below.
    return nullptr;
}

void EditMenu::boundsDidChange(const Rect&)
{
    // The screen has turned under the menu.
    if (_strip->superview())
        _dismiss();
}

void EditMenu::_dismiss()
{
    // The window is going through its subviews just now.
    setHidden(true);
    // Hidden at once but removed on a later turn of the loop, so the list being walked stays
    // unchanged. The weak binding covers a menu that is gone by then.
    RunLoop::main().post(weakly(this, &EditMenu::removeFromSuperview));
}

} // namespace toolkit
