/*
 * Keeps the replaceable sharing service and its default behaviour. The offers tell a caller which
 * types to put into an activity, and perform then routes that activity by type to a link or to the
 * clipboard.
 */
#include "platform/services/sharing/SharingServices.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Url.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/Texts.h"
#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/views/Application.h"

namespace services {

Ref<SharingServices> SharingServices::shared()
{
    return ServiceSlot<SharingServices>::get<SharingServices>();
}

void SharingServices::setShared(const Ref<SharingServices>& services)
{
    ServiceSlot<SharingServices>::set(services);
}

std::vector<SharingServices::Offer> SharingServices::offers() const
{
    return {
        {ActivityType::Message, localized("SHARE_BY_MESSAGE", kServicesTable), "share-message"},
        {ActivityType::Mail, localized("SHARE_BY_MAIL", kServicesTable), "share-mail"},
        {ActivityType::CopyToPasteboard, localized("SHARE_BY_COPYING", kServicesTable), "share-copy"},
    };
}

bool SharingServices::perform(const Activity& activity)
{
    switch (activity.type) {
    case ActivityType::Message: return openLink("sms:?body=" + escapedForUrlComponent(activity.body));
    // A subject of "Lunch", a line end and "today" becomes "Lunch today", while line ends in the
    // body are kept as CR LF, the form that mailto links use.
    case ActivityType::Mail:
        // A subject is a header of the mail, in which a line end would begin another.
        return openLink("mailto:?subject=" + escapedForUrlComponent(join(splitAtWhitespace(activity.subject), " ")) +
                        "&body=" + escapedForUrlComponent(replacingOccurrences(activity.body, "\n", "\r\n")));
    case ActivityType::CopyToPasteboard: Application::shared().setClipboardText(activity.body); return true;
    // The types for posting to social networks are neither offered nor handled here, so they
    // answer false unless a subclass takes them.
    default: return false;
    }
}

} // namespace services
