#pragma once

#include "platform/graphics/AttributedText.h"
#include "platform/graphics/Image.h"
#include "vesprane/core/Prelude.h"

#include <optional>

namespace tallix {
class ZvCalendar;
}

namespace vesprane {

/// Draws a new dot, `size` points across. Unless `fillsAsGiven` it is grey.
Ref<Image> CalendarColorDotImage(const Color& color, float size, bool fillsAsGiven, bool outlinesNearWhite);

/// The shared dot that is `size` points across: light grey for a colour near to white, and null for no colour.
Ref<Image> CalendarColorDotImageForColorAndRadius(const std::optional<Color>& color, float size);
/// The 7.5-point dot of list rows and titles.
Ref<Image> CalendarColorDotImageForColor(const std::optional<Color>& color);
/// The 4-point dot.
Ref<Image> CalendarColorDotImageForColorNeue(const std::optional<Color>& color);
/// Looks like the 7.5-point dot.
Ref<Image> CalendarColorDotImageWithDashedOutlineForColor(const std::optional<Color>& color);
/// A 4-point ring: grey for a colour near to white.
Ref<Image> CalendarColorDonutImageForColor(const Color& color);
/// The blue dot of an invitation that waits for an answer.
Ref<Image> CalendarInvitationDot();

/// A calendar's dot followed by its displayed title, for a line of body text.
AttributedText CalendarTitleWithDotAttributedString(const Ref<ZvCalendar>& calendar);

} // namespace vesprane
