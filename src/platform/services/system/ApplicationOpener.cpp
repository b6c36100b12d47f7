/*
 * Keeps the replaceable opener, whose default version ignores the address and answers every
 * request with a localized error.
 */
#include "platform/services/system/ApplicationOpener.h"

#include "platform/services/ServiceSlot.h"
#include "platform/services/Texts.h"

namespace services {

Url wiFiSettingsUrl()
{
    // The result is dereferenced unchecked, so this literal must remain an address that Url::parse
    // accepts.
    return *Url::parse("settings:network/wifi");
}

Ref<ApplicationOpener> ApplicationOpener::shared()
{
    return ServiceSlot<ApplicationOpener>::get<ApplicationOpener>();
}

void ApplicationOpener::setShared(const Ref<ApplicationOpener>& opener)
{
    ServiceSlot<ApplicationOpener>::set(opener);
}

std::optional<Error> ApplicationOpener::openSensitiveUrl(const Url&)
{
    return Error{kApplicationOpenerErrorDomain, kNoApplicationErrorCode,
                 localized("NO_APPLICATION_OPENS", kServicesTable)};
}

} // namespace services
