/*
 * Builds the cells for an event's start, end, all-day switch and time zone, and fills them from an
 * EditedDates. The cells are made once and live as long as the struct; show and showTimeZone only
 * rewrite their contents and can be called repeatedly. The two date rows are coupled: their time
 * parts share one width, so they are always written together.
 */
#include "vesprane/editor/DateRows.h"

#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/TimeZoneCityNames.h"

#include <algorithm>

namespace vesprane {

namespace {

void showParts(PreferencesTwoPartValueCell& cell, const char* titleKey, const DateValueParts& parts)
{
    cell.textLabel()->setText(localized(titleKey, kEventEditingTable));
    cell.twoPartTextLabel()->setFont(cell.textLabel()->font());
    cell.twoPartTextLabel()->setTextPart1Part2(parts.datePart, parts.timePart);
    // Clears the width left by the previous call, so that show measures the new text alone. If
    // times of 62 points gave way to times of 45, the column would otherwise stay at 62.
    cell.twoPartTextLabel()->setMinimumPart2Width(0);
    cell.setNeedsLayout();
}

} // namespace

DateRows::DateRows(const Weak<ZvCellShortener>& shortener)
    : start(make<PreferencesTwoPartValueCell>()),
      end(make<PreferencesTwoPartValueCell>()),
      allDaySwitch(make<Switch>()),
      allDay(make<PreferencesTableControlCell>()),
      timeZone(make<TableViewCell>(TableViewCellStyle::Value1))
{
    start->setShortener(shortener);
    end->setShortener(shortener);
    // Where even the shortest date leaves no room beside the title, the time goes under the date and the row grows.
    for (const auto& row : {start, end})
        row->twoPartTextLabel()->setNumberOfLines(2);
    allDay->setControl(allDaySwitch);
    // The row reacts through its switch, so a tap elsewhere on it should not highlight it.
    allDay->setSelectionStyle(TableViewCellSelectionStyle::None);
    timeZone->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
}

void DateRows::show(const EditedDates& dates, bool shortDays) const
{
    showParts(*start, "STARTS", StringValuePartsForDateComponents(dates.start, std::nullopt, dates.allDay, shortDays));
    // The end is worded with the start at hand, whereas the start is given nothing to relate to.
    showParts(*end, "ENDS", StringValuePartsForDateComponents(dates.end, dates.start, dates.allDay, shortDays));
    // Both rows must have their text by now. The wider time sets the column for both: widths of 50
    // and 62 give each row a minimum of 62.
    const float timeWidth = std::max(start->twoPartTextLabel()->rightmostDisplayedPartWidth(),
                                     end->twoPartTextLabel()->rightmostDisplayedPartWidth());
    start->twoPartTextLabel()->setMinimumPart2Width(timeWidth);
    end->twoPartTextLabel()->setMinimumPart2Width(timeWidth);

    allDay->textLabel()->setText(localized("ALL_DAY_SWITCH_TITLE", kEventEditingTable));
    // Leaves a switch that is already right untouched, for instance when the person has just
    // flipped it.
    if (allDaySwitch->isOn() != dates.allDay)
        allDaySwitch->setOn(dates.allDay);
}

void DateRows::showTimeZone(const std::optional<TimeZone>& zone) const
{
    timeZone->textLabel()->setText(localized("TIME_ZONE", kEventEditingTable));
    timeZone->detailTextLabel()->setText(zone ? cityName(*zone) : localized("FLOATING", kEventEditingTable));
}

std::pair<float, float> DateRows::dateRowHeights(float width, float minimum) const
{
    // Each row is measured by itself, as one may need a second line for its time while the other
    // does not.
    return {start->heightForWidth(width, minimum), end->heightForWidth(width, minimum)};
}

} // namespace vesprane
