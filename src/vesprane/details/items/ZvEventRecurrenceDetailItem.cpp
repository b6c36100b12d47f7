/*
 * Shows how an event repeats, as a short name for the repeat type or, for custom rules on a
 * tablet, as a full phrase. The indentation is decided in configureWithCalendarPreview and read in
 * makeCell, so configuring has to come before the cell is made.
 */
#include "vesprane/details/items/ZvEventRecurrenceDetailItem.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/RecurrenceStrings.h"
#include "vesprane/core/items/RepeatTypes.h"
#include "vesprane/details/cells/ZvEventDetailRecurrenceCell.h"

namespace vesprane {

void ZvEventRecurrenceDetailItem::setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    SingleRowDetailItem::setEventStore(event, store);
    // ZvEventDetailItem resets only for a different event. Resetting here as well renews the text
    // when the same event is set again with changed rules.
    reset();
}

bool ZvEventRecurrenceDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool isPreview)
{
    setShouldIndent(!isPreview);
    return event()->hasRecurrenceRules();
}

std::string ZvEventRecurrenceDetailItem::_recurrenceString() const
{
    const auto rules = event()->recurrenceRules();
    const Date start = event()->startDate();
    const RepeatType type = CalGetTypeAndEndDateForRecurrenceRules(rules, start, event()->timeZone()).type;
    // Calling front needs at least one rule; configureWithCalendarPreview turns away events that
    // have none.
    const std::string custom =
        type == RepeatType::Custom && isTablet()
            ? CalStringForRecurrenceRule(rules.front(), start, event()->startCalendarDate().timeZone(), false,
                                         event()->isAllDay())
            : std::string();
    // The type's name serves for standard types, for custom rules on a phone, and where the rule
    // could not be put into words.
    return custom.empty() ? CalStringForRepeatType(type) : custom;
}

Ref<TableViewCell> ZvEventRecurrenceDetailItem::makeCell()
{
    const auto cell = make<ZvEventDetailRecurrenceCell>();
    cell->textLabel()->setText(localized("REPEAT", kEventEditingTable));
    cell->setIndentationLevel(shouldIndent() ? kIndentationLevel : 0);
    cell->setRecurrenceString(_recurrenceString());
    return cell;
}

float ZvEventRecurrenceDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int index, float width)
{
    const auto cell = as<ZvEventDetailRecurrenceCell>(cellForSubitemAtIndex(index));
    // Layout has to precede the reading of height below, since the cell's height on a tablet
    // follows from the width. A phone uses the fixed default instead.
    cell->layoutForWidthPosition(width, cellPosition());
    return isTablet() ? cell->height() : ZvEventDetailItem::defaultCellHeightForSubitemAtIndexForWidth(index, width);
}

} // namespace vesprane
