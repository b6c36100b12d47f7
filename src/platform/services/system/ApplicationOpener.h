#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/text/Url.h"
#include "platform/services/Prelude.h"

#include <optional>

namespace services {

inline constexpr const char* kApplicationOpenerErrorDomain = "ApplicationOpenerErrorDomain";
/// Nothing on this device opens the address.
inline constexpr int kNoApplicationErrorCode = 1;

/// The settings' page of the wireless network.
Url wiFiSettingsUrl();

/// Hands an address to the application of the system that shows it, such as the settings. A library in a host's
/// process cannot start other applications by itself, so this one opens nothing and says so; a host derives from it.
/// Main thread only.
class ApplicationOpener : public Object {
public:
    static Ref<ApplicationOpener> shared();
    /// Null brings the default back.
    static void setShared(const Ref<ApplicationOpener>& opener);

    /// Opens an address that leads into the system itself, so that a host must not pass it on to a browser or any
    /// other handler of plain addresses. Nothing when it was opened.
    [[nodiscard]] virtual std::optional<Error> openSensitiveUrl(const Url& url);
};

} // namespace services
