/*
 * Answers capability queries from a fixed set of names given at construction, through a shared
 * instance that can be replaced.
 */
#include "platform/services/system/DeviceCapabilities.h"

#include "platform/services/ServiceSlot.h"

namespace services {

Ref<DeviceCapabilities> DeviceCapabilities::shared()
{
    return ServiceSlot<DeviceCapabilities>::get<DeviceCapabilities>();
}

void DeviceCapabilities::setShared(const Ref<DeviceCapabilities>& capabilities)
{
    ServiceSlot<DeviceCapabilities>::set(capabilities);
}

DeviceCapabilities::DeviceCapabilities(std::set<std::string, std::less<>> capabilities)
    : _capabilities(std::move(capabilities))
{
}

bool DeviceCapabilities::hasCapability(std::string_view name) const
{
    // The set's transparent comparator allows lookup by string_view without building a string;
    // names must match exactly, including case.
    return _capabilities.contains(name);
}

} // namespace services
