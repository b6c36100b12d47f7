#pragma once

#include "vesprane/core/Prelude.h"

namespace toolkit {
class ViewController;
}

namespace vesprane {

/// Gives the calendar's tint to a screen that is about to appear, and to the bars around it.
void applyCalendarTint(ViewController& screen);

} // namespace vesprane
