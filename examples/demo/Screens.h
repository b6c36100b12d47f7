#pragma once

#include "vesprane/core/Prelude.h"

#include <span>
#include <string_view>

namespace toolkit {
class ViewController;
}

namespace demo {

using namespace vesprane;

class DemoHost;

/// One of the library's public screens, and how the demo opens it on the sample data.
struct Screen {
    std::string_view name;
    std::string_view title;
    /// Makes the screen and hands it to one of the host's `show…` operations.
    void (*open)(DemoHost& host);
};

std::span<const Screen> allScreens();

/// Null when there is none of that name.
const Screen* findScreen(std::string_view name);

} // namespace demo
