#pragma once

#include "platform/graphics/Color.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The grey level of the darker lines of a grid.
float DarkLineWhiteValue();

// Each comes as a solid grey for opaque views, or as a translucent black for the others.
Color defaultLightTextColorWithOpaque(bool opaque);
Color defaultTextColorWithOpaque(bool opaque);
Color defaultDarkTextColorWithOpaque(bool opaque);
Color defaultLineColorWithOpaque(bool opaque);

Color needsReplyDashedOutlineColor();
Color needsReplyLightTextColor();
Color needsReplyBackgroundColor();
Color CalendarInvitationTitleColor();

Color declinedEventBackgroundColor();
Color declinedEventTextColor();
Color declinedEventTextDropShadowColor();
Color declinedEventStrikethroughColor();

/// The colour of all that can be tapped.
Color CalendarAppTintColor();
Color CalendarExtraLightGrayBarColor();
Color CalendarAllDayBackgroundColor();
Color CalendarAllDayBottomSeparatorColor();
Color CalendarAllDayVerticalSeparatorColor();
Color WeekendTextColor();
Color BirthdayMonthCalendarColor();

Color tableViewBackgroundColorOpaque();
/// Transparent on a tablet, where the popover behind the table shows through.
Color tableViewBackgroundColor();

} // namespace vesprane
