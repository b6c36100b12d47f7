/*
 * Describes an item as text: the inherited description, its box's title, left empty while it has
 * no box, and its dates.
 */
#include "vesprane/timeline/layout/ZvDayViewContentItem.h"

#include "platform/foundation/text/Format.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

namespace vesprane {

std::string ZvDayViewContentItem::description() const
{
    return format("%@ title: [%@], start date: [%@], end date: [%@]", Object::description(),
                  _view ? _view->title() : std::string(), _startDate, _endDate);
}

} // namespace vesprane
