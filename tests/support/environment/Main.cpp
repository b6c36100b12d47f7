/*
 * Runs the suite under Google Mock, and leaves without static destructors when a hung test thread
 * remains.
 */
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (foundation::hasLeftWorkBehind()) {
        // A test has failed for it already.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
