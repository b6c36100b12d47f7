#pragma once

#include "vesprane/core/Prelude.h"

namespace toolkit {
class ViewController;
}

namespace vesprane {

/// Gives the calendar's tint to a screen that is about to appear, and to the bars around it while it shows.
void applyCalendarTint(ViewController& screen);

/// Gives the calendar's tint to the bars of the navigation controller that holds the screen, for as long as the screen
/// (or the container that holds it) is on top; the bars have the host's tint again once it has gone.
void tintBarsWhileShown(ViewController& screen);

} // namespace vesprane
