/*
 * Holds the fixed colours of the calendar's interface, built anew at each call. Most are plain
 * constants; the grid line level and the table background also depend on whether the device is a
 * tablet.
 */
#include "vesprane/core/colors/NamedColors.h"

#include "platform/foundation/Environment.h"

namespace vesprane {

float DarkLineWhiteValue()
{
    return isTablet() ? 0.76f : 0.8f;
}

Color defaultLightTextColorWithOpaque(bool opaque)
{
    // On white both forms look the same, as black at 0.27 leaves 1 - 0.27 = 0.73. The next
    // function's pair agrees likewise at 0.55.
    return opaque ? Color::gray(0.73f) : Color::gray(0, 0.27f);
}

Color defaultTextColorWithOpaque(bool opaque)
{
    return opaque ? Color::gray(0.55f) : Color::gray(0, 0.45f);
}

Color defaultDarkTextColorWithOpaque(bool opaque)
{
    // These two forms differ on white: the translucent one comes out at 0.25, darker than the
    // solid 0.4375.
    return opaque ? Color::gray(0.4375f) : Color::gray(0, 0.75f);
}

Color defaultLineColorWithOpaque(bool opaque)
{
    // On white the translucent line comes out at 0.76, a little darker than the solid one.
    return opaque ? Color::gray(0.84f) : Color::gray(0, 0.24f);
}

Color needsReplyDashedOutlineColor()
{
    return Color::gray(0.22f);
}

Color needsReplyLightTextColor()
{
    return Color::gray(0.62f);
}

Color needsReplyBackgroundColor()
{
    return Color::gray(0.6f);
}

Color CalendarInvitationTitleColor()
{
    return Color::gray(0, 0.5f);
}

Color declinedEventBackgroundColor()
{
    return Color::gray(0, 0.1f);
}

Color declinedEventTextColor()
{
    return Color::gray(0.72f);
}

Color declinedEventTextDropShadowColor()
{
    return Color::gray(1, 0.9f);
}

Color declinedEventStrikethroughColor()
{
    return Color::gray(0, 0.3f);
}

Color CalendarAppTintColor()
{
    return Color::systemRed();
}

Color CalendarExtraLightGrayBarColor()
{
    return Color::gray(0.97f);
}

Color CalendarAllDayBackgroundColor()
{
    // Blue is slightly above red and green, 0.84 against 0.82, so this grey is faintly cool.
    return Color::hex(0xD1D1D6);
}

Color CalendarAllDayBottomSeparatorColor()
{
    return Color::gray(0.6f);
}

Color CalendarAllDayVerticalSeparatorColor()
{
    return Color::gray(0, 0.16f);
}

Color WeekendTextColor()
{
    return Color::gray(0.72f);
}

Color BirthdayMonthCalendarColor()
{
    return Color::hex(0x576C87);
}

Color tableViewBackgroundColorOpaque()
{
    return Color::hex(0xEFEFEF);
}

Color tableViewBackgroundColor()
{
    return tableViewBackgroundColorOpaque().withAlpha(isTablet() ? 0 : 1);
}

} // namespace vesprane
