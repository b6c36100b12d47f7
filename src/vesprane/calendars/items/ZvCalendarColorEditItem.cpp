/*
 * Builds one cell per palette colour, keeps a checkmark on one of them and writes the checked
 * colour's name into the calendar. The cells are made on first use and dropped by a reset, unless
 * the user has chosen a colour. Rows, palette colours and colour names share one index, so both
 * lists must come in the same order.
 */
#include "vesprane/calendars/items/ZvCalendarColorEditItem.h"

#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/colors/ColorDots.h"

#include <algorithm>

namespace vesprane {

void ZvCalendarColorEditItem::setCalendarStore(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& store)
{
    // The flag is cleared before the reset, which would otherwise keep the cells made for the
    // previous calendar.
    ZvCalendarEditItem::setCalendarStore(calendar, store);
    _isEdited = false;
    reset();
}

void ZvCalendarColorEditItem::reset()
{
    if (!_isEdited)
        _cells.clear();
}

std::string ZvCalendarColorEditItem::headerTitle()
{
    return localized("COLOR", kGeneralTable);
}

void ZvCalendarColorEditItem::calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>&, int index)
{
    _check(static_cast<std::size_t>(index));
    _isEdited = true;
    notifyStartedEditing();
}

bool ZvCalendarColorEditItem::saveStateToCalendar(const Ref<ZvCalendar>& calendar)
{
    const auto& names = colorNamesInRainbowOrder(store());
    // Asking for the cells also settles the checked row if they were not made yet. A row past the
    // names is the extra colour from outside the palette: with 7 names, row 7 has no name to
    // write, so the calendar keeps its colour.
    if (cells().empty() || _checkedRow >= names.size())
        return false;
    calendar->setSymbolicColorName(names[_checkedRow]);
    return true;
}

const std::vector<Ref<TableViewCell>>& ZvCalendarColorEditItem::cells()
{
    if (!_cells.empty() || !store())
        return _cells;

    const auto current = calendar() ? colorForCalendar(store(), calendar()) : store()->copyColorForNewCalendar();
    const auto& palette = defaultCalendarColorsInRainbowOrder(store());
    for (const Color& color : palette)
        _cells.push_back(_cellForColor(color));

    const auto found = std::ranges::find_if(palette, [&](const Color& color) { return color == current; });
    // If the colour is not found, the position is the palette's size, which is just the row of the
    // cell added here: with 7 colours, row 7.
    if (found == palette.end())
        _cells.push_back(_cellForColor(current));
    _check(static_cast<std::size_t>(found - palette.begin()));
    return _cells;
}

Ref<TableViewCell> ZvCalendarColorEditItem::_cellForColor(const std::optional<Color>& color) const
{
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(stringForColor(store(), color));
    cell->imageView()->setImage(CalendarColorDotImageForColor(color));
    applyStyleProviderToCell(cell);
    return cell;
}

void ZvCalendarColorEditItem::_check(std::size_t row)
{
    _checkedRow = row;
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        _cells[index]->setAccessoryType(index == row ? TableViewCellAccessoryType::Checkmark
                                                     : TableViewCellAccessoryType::None);
    }
}

} // namespace vesprane
