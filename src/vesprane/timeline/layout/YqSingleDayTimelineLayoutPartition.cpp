/*
 * Manages the stack of occurrences in a strip and derives from its depth where the free space
 * begins.
 */
#include "vesprane/timeline/layout/YqSingleDayTimelineLayoutPartition.h"

#include "platform/foundation/text/Format.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

namespace vesprane {

// Null for an empty stack, which is what ends a loop that pops.
Ref<ZvDayViewContentItem> YqSingleDayTimelineLayoutPartition::peekOccurrence() const
{
    return _stackOfOccurrences.empty() ? nullptr : _stackOfOccurrences.back();
}

void YqSingleDayTimelineLayoutPartition::popOccurrence()
{
    if (!_stackOfOccurrences.empty())
        _stackOfOccurrences.pop_back();
}

// From a left boundary of 50, two stacked occurrences and a bar distance of 6 give 62. Nothing
// holds the result below the right boundary, so freeSpaceWidth() can be negative.
float YqSingleDayTimelineLayoutPartition::freeSpaceLeftBoundary() const
{
    return _initialLeftBoundary +
           _stackOfOccurrences.size() * ZvDayOccurrenceView::barToBarHorizontalDistanceIncludingBarWidth();
}

std::string YqSingleDayTimelineLayoutPartition::description() const
{
    return format("%@ topBoundary: [%@], initialLeftBoundary: [%f], rightBoundary: [%f], number of stacked "
                  "occurrences: [%lu], top occurrence on stack: [%@]",
                  Object::description(), Date(_topBoundaryTime), _initialLeftBoundary, _rightBoundary,
                  _stackOfOccurrences.size(), peekOccurrence());
}

} // namespace vesprane
