#pragma once

#include "vesprane/timeline/layout/ZvDayViewContentItem.h"

namespace vesprane {

/// A vertical strip of a day column. Each occurrence still running in it indents its free space by one colour bar.
class YqSingleDayTimelineLayoutPartition final : public Object {
public:
    /// The most recent last.
    const ContentItems& stackedOccurrences() const { return _stackOfOccurrences; }
    Ref<ZvDayViewContentItem> peekOccurrence() const;
    void pushOccurrence(const Ref<ZvDayViewContentItem>& item) { _stackOfOccurrences.push_back(item); }
    void popOccurrence();

    float initialLeftBoundary() const { return _initialLeftBoundary; }
    void setInitialLeftBoundary(float x) { _initialLeftBoundary = x; }
    float rightBoundary() const { return _rightBoundary; }
    void setRightBoundary(float x) { _rightBoundary = x; }
    /// An occurrence that starts earlier would cover text in this strip.
    AbsoluteTime topBoundaryTime() const { return _topBoundaryTime; }
    void setTopBoundaryTime(AbsoluteTime time) { _topBoundaryTime = time; }

    float freeSpaceLeftBoundary() const;
    float freeSpaceWidth() const { return _rightBoundary - freeSpaceLeftBoundary(); }

    std::string description() const override;

private:
    ContentItems _stackOfOccurrences;
    float _initialLeftBoundary = 0;
    float _rightBoundary = 0;
    AbsoluteTime _topBoundaryTime = 0;
};

} // namespace vesprane
