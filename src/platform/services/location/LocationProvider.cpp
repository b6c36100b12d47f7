/*
 * Keeps the shared provider in a `ServiceSlot`, with `UnknownLocationProvider` to stand in while a
 * host has set none.
 */
#include "platform/services/location/LocationProvider.h"

#include "platform/services/ServiceSlot.h"

namespace services {

Ref<LocationProvider> LocationProvider::shared()
{
    return ServiceSlot<LocationProvider>::get<UnknownLocationProvider>();
}

void LocationProvider::setShared(const Ref<LocationProvider>& provider)
{
    ServiceSlot<LocationProvider>::set(provider);
}

} // namespace services
