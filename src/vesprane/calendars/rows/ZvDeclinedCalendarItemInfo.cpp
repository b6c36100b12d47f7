#include "vesprane/calendars/rows/ZvDeclinedCalendarItemInfo.h"

#include "platform/tallix/ZvEventStore.h"
#include "vesprane/calendars/rows/ZvGroupInfo.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

ZvDeclinedCalendarItemInfo::ZvDeclinedCalendarItemInfo() : ZvCalendarInfo(nullptr)
{
    ZvCalendarInfo::setSelected(CalShowDeclinedEvents());
}

std::string ZvDeclinedCalendarItemInfo::title() const
{
    return localized("CALENDAR_LIST_DECLINED", kInvitationsTable);
}

void ZvDeclinedCalendarItemInfo::setSelected(bool selects)
{
    const auto source = group() ? group()->source() : nullptr;
    if (const auto store = source ? source->eventStore() : nullptr; store && selects != selected())
        store->setShowDeclinedEvents(selects);
    ZvCalendarInfo::setSelected(selects);
}

std::string ZvDeclinedCalendarItemInfo::description() const
{
    return format("%@ - declined events switch, selected: %@", ZvCalendarInfo::description(),
                  selected() ? "YES" : "NO");
}

} // namespace vesprane
