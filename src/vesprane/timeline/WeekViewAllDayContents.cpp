/*
 * Passes on a one-finger tap that lands on the ground itself; touches that belong to another kind
 * of view are dropped.
 */
#include "vesprane/timeline/WeekViewAllDayContents.h"

namespace vesprane {

void WeekViewAllDayContents::touchesEndedWithEvent(const Touches& touches, const TouchEvent&)
{
    if (touches.size() != 1 || !as<WeekViewAllDayContents>(touches[0]->view()))
        return;
    if (const auto delegate = _delegate.lock())
        delegate->emptySpaceClickForCalendarWeekDayEventContentAtPoint(this, touches[0]->locationInView(this));
}

} // namespace vesprane
