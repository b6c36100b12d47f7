/*
 * Shows the start and end of the event in one double row. The dates are copied when the event is
 * set, may be adjusted in configureWithCalendarPreview, and are then read by makeCell and
 * shortenCell. Configuring therefore has to come before the cell is made, because the cached cell
 * does not follow later changes of the dates.
 */
#include "vesprane/details/items/ZvEventDateDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/cells/PreferencesDoubleTwoPartValueCell.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/core/items/ItemStatus.h"

namespace vesprane {

void ZvEventDateDetailItem::setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    SingleRowDetailItem::setEventStore(event, store);
    // Without an event the former dates remain.
    if (event) {
        _startDate = event->startDate();
        _endDate = event->endDate();
    }
    // Drops the cell, which still shows the dates of the event before.
    reset();
}

bool ZvEventDateDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview)
{
    setShouldIndent(!isPreview);
    // Applies only to a new event in a calendar with this limit. If the start fails the check,
    // today is shown instead; the event itself is not written to.
    if (event()->isNew() && calendar && calendar->constraints().futureStartDateLimitedToOccurrenceCacheBounds &&
        !CalCheckEventStartDateAgainstOccurrenceCacheBounds(_startDate.absoluteTime()))
        _startDate = CalTodayDate();
    return true;
}

float ZvEventDateDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int, float)
{
    // Holds two lines, start and end, so the height is fixed and the cell is not measured.
    return PreferencesTableDoubleRowHeight;
}

Ref<TableViewCell> ZvEventDateDetailItem::makeCell()
{
    const auto cell = make<PreferencesDoubleTwoPartValueCell>();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setIndentationLevel(shouldIndent() ? kIndentationLevel : 0);
    // Makes this item the one that the cell calls, through shortenCell, for shorter dates.
    cell->setShortener(this);
    cell->textLabel()->setText(localized("STARTS", kEventEditingTable));
    cell->textLabel2()->setText(localized("ENDS", kEventEditingTable));

    const DateComponents start = CalCalendar().componentsFromDate(kEraToSecondUnits, _startDate);
    const DateComponents end = CalCalendar().componentsFromDate(kEraToSecondUnits, _endDate);
    const DateValueParts starts = StringValuePartsForDateComponents(start, std::nullopt, event()->isAllDay(), false);
    // The end is formatted with the start as its reference, whereas the start is formatted with
    // none.
    const DateValueParts ends = StringValuePartsForDateComponents(end, start, event()->isAllDay(), false);
    cell->twoPartTextLabel()->setTextPart1Part2(starts.datePart, starts.timePart);
    cell->twoPartTextLabel2()->setTextPart1Part2(ends.datePart, ends.timePart);
    return cell;
}

void ZvEventDateDetailItem::shortenCell(const Ref<TableViewCell>& cell)
{
    // Replaces the date part alone, so the time stays beside it. A label that has no second part
    // keeps its full text. The short forms come from the stored dates, the same ones that makeCell
    // used.
    const auto dates = as<PreferencesDoubleTwoPartValueCell>(cell);
    if (dates->twoPartTextLabel()->hasTwoParts())
        dates->twoPartTextLabel()->setTextPart1(CalShortStringMonthAndDay(_startDate));
    if (dates->twoPartTextLabel2()->hasTwoParts())
        dates->twoPartTextLabel2()->setTextPart1(CalShortStringMonthAndDay(_endDate));
}

} // namespace vesprane
