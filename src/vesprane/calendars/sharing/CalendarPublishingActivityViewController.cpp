#include "vesprane/calendars/sharing/CalendarPublishingActivityViewController.h"

#include "vesprane/core/Resources.h"

namespace vesprane {

bool CalendarPublishingActivityViewController::_shouldShowSystemActivity(ActivityType type) const
{
    return type != ActivityType::PostToFacebook && type != ActivityType::PostToTwitter &&
           type != ActivityType::PostToWeibo;
}

void CalendarPublishingActivityViewController::_prepareActivity(Activity& activity) const
{
    const auto delegate = activityDelegate();
    const auto link = delegate ? delegate->pubishURL() : std::nullopt;
    if (!link)
        return;

    if (activity.type == ActivityType::Mail) {
        const std::string title = delegate->calendarTitle();
        activity.subject = localized("PUBLISHED_CALENDAR_MESSAGE_SUBJECT", kGeneralTable, title);
        activity.body = localized("PUBLISHED_CALENDAR_MESSAGE_BODY", kGeneralTable, title, link);
    } else {
        activity.body = link->absoluteString();
    }
}

} // namespace vesprane
