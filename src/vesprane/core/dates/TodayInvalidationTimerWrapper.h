#pragma once

#include "platform/foundation/Subscription.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Watches for the end of today. The platform announces the device's midnight; a viewing zone of its own needs a timer.
class TodayInvalidationTimerWrapper final : public Object {
public:
    TodayInvalidationTimerWrapper();

    bool todayChangedAfterInvalidation();
    void invalidateTodayAndNotifyIfChanged();

private:
    void _timeChangedSignificantly();
    void _setupTimeZoneTimer();
    void _killTimeZoneTimer();

    Subscription _tzSupportDayRolloverTimer;
    Subscription _timeChangeObservation;
};

} // namespace vesprane
