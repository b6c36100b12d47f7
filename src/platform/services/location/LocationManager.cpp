/*
 * Reports the provider's position to the delegate once for each start. A start queues `_report` on
 * the main queue; that passes on a changed authorization first, then a fix or the reason why there
 * is none. `_pendingReport` links the steps: stopping cancels it, and `_report` looks at it again
 * after calling the delegate.
 */
#include "platform/services/location/LocationManager.h"

#include "platform/foundation/loop/Queue.h"
#include "platform/services/location/LocationProvider.h"
#include "platform/tallix/objects/ZvAlarm.h"

namespace services {

void LocalLocationManager::startUpdatingLocation()
{
    // Reports wait for the next turn, so that a delegate never hears of a start that it is still making.
    _pendingReport = Queue::main().after(0, [weak = Weak(this)] {
        if (const Ref<LocalLocationManager> manager = weak.lock())
            manager->_report();
    });
}

void LocalLocationManager::stopUpdatingLocation()
{
    _pendingReport.cancel();
}

void LocalLocationManager::_report()
{
    const Ref<LocalLocationManager> self(this);
    const Ref<LocationProvider> provider = LocationProvider::shared();

    const AuthorizationStatus status = provider->authorizationStatus();
    // `_reportedStatus` is empty before the first report, so the first status is passed on as
    // well.
    if (status != _reportedStatus) {
        _reportedStatus = status;
        ZvAlarm::setLocationAuthorizationStatus(status);
        if (const auto listener = delegate())
            listener->locationManagerDidChangeAuthorizationStatus(self, status);
        // The delegate may have stopped the updates.
        if (!_pendingReport)
            return;
    }
    _pendingReport.detach();

    // Asked for again, since the call above may have changed or released the delegate.
    const auto listener = delegate();
    if (!listener)
        return;
    if (!ZvAlarm::areLocationsAllowedWithAuthorizationStatus(status)) {
        listener->locationManagerDidFailWithError(self, makeLocationError(LocationErrorCode::Denied));
    } else if (const auto fix = provider->currentLocation()) {
        listener->locationManagerDidUpdateLocations(self, {*fix});
    } else {
        listener->locationManagerDidFailWithError(self, makeLocationError(LocationErrorCode::LocationUnknown));
    }
}

} // namespace services
