/*
 * Links the symbolic names of calendar colours to their values and to the words shown for them.
 * kRainbow fixes the order and the string keys, while the values come from the symbolic RGB
 * mapping, parsed once into a map that the other lookups read. The lists and the map are built on
 * first use and then shared by all callers, whichever store they pass.
 */
#include "vesprane/core/colors/CalendarPalette.h"

#include "platform/tallix/objects/SymbolicColors.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "vesprane/core/Resources.h"

#include <algorithm>
#include <charconv>

namespace vesprane {

namespace {

struct PaletteEntry {
    std::string_view symbolicName;
    std::string_view stringKey;
};

constexpr PaletteEntry kRainbow[] = {
    {kSymbolicColorRed, "RED"},     {kSymbolicColorOrange, "ORANGE"}, {kSymbolicColorYellow, "YELLOW"},
    {kSymbolicColorGreen, "GREEN"}, {kSymbolicColorBlue, "BLUE"},     {kSymbolicColorPurple, "PURPLE"},
    {kSymbolicColorBrown, "BROWN"},
};

} // namespace

std::optional<Color> vwColor(const Ref<ZvCalendar>& calendar)
{
    return calendar ? calendar->color() : std::nullopt;
}

std::optional<Color> colorForCalendar(const Ref<ZvEventStore>&, const Ref<ZvCalendar>& calendar)
{
    return vwColor(calendar);
}

const std::vector<std::string>& colorNamesInRainbowOrder(const Ref<ZvEventStore>&)
{
    static const auto names = [] {
        std::vector<std::string> list;
        for (const PaletteEntry& entry : kRainbow)
            list.emplace_back(entry.symbolicName);
        return list;
    }();
    return names;
}

const std::vector<Color>& defaultCalendarColorsInRainbowOrder(const Ref<ZvEventStore>& store)
{
    static const auto palette = [&] {
        std::vector<Color> list;
        const auto& colors = symbolicNameToVwColors(store);
        for (const std::string& name : colorNamesInRainbowOrder(store)) {
            // A name without a value is skipped, so this list can be shorter than the list of
            // names, and an index into one need not fit the other.
            if (const auto found = colors.find(name); found != colors.end())
                list.push_back(found->second);
        }
        return list;
    }();
    return palette;
}

const std::map<std::string, Color>& symbolicNameToVwColors(const Ref<ZvEventStore>& store)
{
    static const auto colors = [&] {
        std::map<std::string, Color> byName;
        for (const auto& [name, text] : ZvSymbolicColorToRGBMapping())
            byName.emplace(name, _vwcolorFromString(store, text));
        return byName;
    }();
    return colors;
}

std::string localizedStringForSymbolicColorName(const Ref<ZvEventStore>&, std::string_view name)
{
    // The search yields the end of the array for an unknown name, which has to be tested before
    // the entry is read.
    const auto* entry = std::ranges::find(kRainbow, name, &PaletteEntry::symbolicName);
    return localized(entry == std::end(kRainbow) ? "CUSTOM" : entry->stringKey, kGeneralTable);
}

std::string stringForColor(const Ref<ZvEventStore>& store, const std::optional<Color>& color)
{
    // The map is ordered by name, not by the rainbow, so of two names with the same colour the
    // alphabetically first wins. A missing colour equals no candidate and falls through to the
    // last line.
    for (const auto& [name, candidate] : symbolicNameToVwColors(store)) {
        if (candidate == color)
            return localizedStringForSymbolicColorName(store, name);
    }
    return localizedStringForSymbolicColorName(store, {});
}

Color _vwcolorFromString(const Ref<ZvEventStore>&, std::string_view text)
{
    std::uint32_t value = 0;
    // Text without a leading '#' leaves no digits, so the first component fails and the result is
    // black.
    std::string_view digits = text.starts_with('#') ? text.substr(1) : std::string_view();
    for (const int shift : {16, 8, 0}) {
        const std::string_view pair = digits.substr(0, 2);
        std::uint32_t component = 0;
        // Takes at most two digits and moves on by as many as were read. "#FF8000" gives 0xFF0000,
        // then 0x8000, then 0. The short "#FF8" gives 0xFF0800, as the lone 8 counts as a whole
        // green component.
        const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), component, 16);
        if (error != std::errc())
            break;
        value |= component << shift;
        digits.remove_prefix(static_cast<std::size_t>(end - pair.data()));
    }
    return Color::hex(value);
}

} // namespace vesprane
