#include "vesprane/calendars/rows/ZvCalendarInfo.h"

#include "platform/foundation/text/Format.h"
#include "vesprane/core/items/DisplayStrings.h"

namespace vesprane {

ZvCalendarInfo::ZvCalendarInfo(const Ref<ZvCalendar>& calendar) : _title(CalDisplayedTitleForCalendar(calendar))
{
    setCalendar(calendar);
}

void ZvCalendarInfo::setCalendar(const Ref<ZvCalendar>& calendar)
{
    if (std::exchange(_calendar, calendar) == calendar)
        return;
    const bool isFacebook = calendar && (calendar->isFacebookBirthdayCalendar() || calendar->constraints().isFacebook);
    _customGroupType = isFacebook ? CustomGroupType::Facebook : CustomGroupType::None;
}

std::string ZvCalendarInfo::description() const
{
    return format("%@ - calendar: %@, selected: %@", Object::description(), _calendar, _selected ? "YES" : "NO");
}

} // namespace vesprane
