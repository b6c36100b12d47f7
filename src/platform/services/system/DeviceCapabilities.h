#pragma once

#include "platform/foundation/Object.h"
#include "platform/services/Prelude.h"

#include <set>
#include <string>
#include <string_view>

namespace services {

/// The device's own answer to a capability by name.
inline constexpr const char* kWapiCapability = "wapi";

/// What the device is able to do, by name, for features that depend on its hardware or its market. This one knows
/// only what it was made with, so by default the device claims nothing; a host makes one with its own names or
/// derives from it.
class DeviceCapabilities : public Object {
public:
    static Ref<DeviceCapabilities> shared();
    /// Null brings the default back.
    static void setShared(const Ref<DeviceCapabilities>& capabilities);

    explicit DeviceCapabilities(std::set<std::string, std::less<>> capabilities = {});

    /// Whether the device has it; false for a name it does not know.
    virtual bool hasCapability(std::string_view name) const;

private:
    std::set<std::string, std::less<>> _capabilities;
};

} // namespace services
