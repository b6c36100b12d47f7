#pragma once

#include "platform/graphics/Color.h"
#include "vesprane/core/Prelude.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {
class ZvCalendar;
class ZvEventStore;
} // namespace tallix

// The colours that a person can give a calendar. The palette is the same for every store, and for a null one.
namespace vesprane {

/// Nothing for a calendar without a colour, or for no calendar.
std::optional<Color> vwColor(const Ref<ZvCalendar>& calendar);
std::optional<Color> colorForCalendar(const Ref<ZvEventStore>& store, const Ref<ZvCalendar>& calendar);

/// The symbolic names of red, orange, yellow, green, blue, purple and brown.
const std::vector<std::string>& colorNamesInRainbowOrder(const Ref<ZvEventStore>& store);
const std::vector<Color>& defaultCalendarColorsInRainbowOrder(const Ref<ZvEventStore>& store);
const std::map<std::string, Color>& symbolicNameToVwColors(const Ref<ZvEventStore>& store);

/// What a person calls a colour of the palette; "Custom" for any other name.
std::string localizedStringForSymbolicColorName(const Ref<ZvEventStore>& store, std::string_view name);
/// What a person calls a colour of the palette; "Custom" for any other colour.
std::string stringForColor(const Ref<ZvEventStore>& store, const std::optional<Color>& color);

/// Reads "#RRGGBB". From the first component that does not parse, the rest are 0.
Color _vwcolorFromString(const Ref<ZvEventStore>& store, std::string_view text);

} // namespace vesprane
