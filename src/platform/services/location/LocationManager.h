#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/location/Location.h"

namespace services {

class LocationManager;

/// Hears where the device is. All of it arrives on the main thread.
class LocationManagerDelegate {
public:
    /// The newest fix last.
    virtual void locationManagerDidUpdateLocations(const Ref<LocationManager>& manager,
                                                   const std::vector<Location>& locations) = 0;
    virtual void locationManagerDidFailWithError(const Ref<LocationManager>& manager, const Error& error) = 0;
    virtual void locationManagerDidChangeAuthorizationStatus(const Ref<LocationManager>&, AuthorizationStatus) {}

protected:
    ~LocationManagerDelegate() = default;
};

/// Follows the device's position while it is asked to. `OptionalLibrary::Location` offers one as a class without
/// arguments, under `kLocationManagerClass`; the built-in one asks the `LocationProvider`.
class LocationManager : public Object {
public:
    Ref<LocationManagerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<LocationManagerDelegate> delegate) { _delegate = std::move(delegate); }

    /// May ask the user for permission first. Reports come later, never from inside this call.
    virtual void startUpdatingLocation() = 0;
    /// Nothing more is reported until the next start.
    virtual void stopUpdatingLocation() = 0;

private:
    Weak<LocationManagerDelegate> _delegate;
};

inline constexpr const char* kLocationManagerClass = "LocationManager";

/// Reports the provider's fix once for each start, or why there is none.
class LocalLocationManager final : public LocationManager {
public:
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;

private:
    void _report();

    Subscription _pendingReport;
    std::optional<AuthorizationStatus> _reportedStatus;
};

} // namespace services
