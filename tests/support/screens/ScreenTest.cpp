/*
 * Supplies the fixture's Wi-Fi, its wait for store changes and its turning of picker wheels.
 */
#include "support/screens/ScreenTest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/dates/Calendar.h"
#include "platform/services/system/NetworkObserver.h"
#include "platform/toolkit/controls/picker/PickerWheel.h"

#include <cstdlib>

namespace vesprane {

// Keeps the day of `Date::now()` and replaces the time: on 11 March, `today(14, 30)` is 14:30 that
// day.
Date today(int hour, int minute)
{
    const DateComponents day = Calendar().componentsFromDate(kEraToDayUnits, Date::now());
    return dateAt(day.year, day.month, day.day, hour, minute);
}

namespace {

class WiFiThatIsOn final : public services::NetworkObserver {
public:
    bool isWiFiEnabled() const override { return true; }
};

} // namespace

ScreenTest::ScreenTest()
{
    services::NetworkObserver::setShared(make<WiFiThatIsOn>());
}

void ScreenTest::waitForStoreChange()
{
    bool heard = false;
    // Listening starts here, so a change announced before the call does not count.
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvEventStoreChangedNotification, store, [&](const Notification&) { heard = true; });
    ASSERT_TRUE(device.environment().waitUntil([&] { return heard; }));
    device.settle();
}

void ScreenTest::turn(int wheel, int steps)
{
    for (int left = std::abs(steps); left > 0; --left) {
        // Looked up again for each tap, as the views may have changed; `at` throws for a missing
        // wheel.
        const auto view = device.viewsOfClass<PickerWheel>().at(wheel);
        const Point middle = view->convertPointToView(view->bounds().center(), nullptr);
        // Positive steps tap one row below the middle, negative ones above: -2 taps above twice.
        finger.tap(Point{middle.x, middle.y + (steps > 0 ? 1 : -1) * PickerWheel::kRowHeight});
    }
}

} // namespace vesprane
