#pragma once

#include "platform/tallix/Tallix.h"
#include "support/device/DeviceTest.h"
#include "support/environment/TestEnvironment.h"
#include "support/store/TestStore.h"
#include "vesprane/core/Prelude.h"

#include <gmock/gmock.h>

namespace vesprane {

using namespace support;

/// A wall-clock time of the test's today, in the default zone.
Date today(int hour = 0, int minute = 0);

/// The base of fixtures that test a screen as a person uses it: a device, a finger and the user's store. Its Wi-Fi is
/// on, whatever the network of the machine that runs the test.
class ScreenTest : public DeviceTest, public TestStore {
protected:
    ScreenTest();

    /// Until the user's store hears of a change that another store made; then the screens settle.
    void waitForStoreChange();
    /// Taps the row under or above the middle of a wheel, once for each step.
    void turn(int wheel, int steps);
};

} // namespace vesprane
