#pragma once

#include "support/device/Finger.h"

#include <gtest/gtest.h>

namespace support {

/// The base of fixtures that use a screen: a phone at scale 2, and a finger.
class DeviceTest : public testing::Test {
protected:
    TestDevice device;
    Finger finger{device};
};

} // namespace support
