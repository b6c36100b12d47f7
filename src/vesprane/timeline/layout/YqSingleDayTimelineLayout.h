#pragma once

#include "platform/foundation/Log.h"
#include "vesprane/timeline/layout/YqSingleDayTimelineOccurrenceBucket.h"

namespace vesprane {

class ZvDayViewContent;

/// Which of two colliding occurrences stands left: of two about equally long ones the earlier, else the one that ends
/// later. This is not transitive, so it must never be given to a standard sort.
std::weak_ordering YqSingleDayTimelineLayout_CompareOccurrences(const ZvDayViewContentItem& a,
                                                                const ZvDayViewContentItem& b);

/// Gives the boxes of one day column their frames, in one pass. Occurrences that start within one another's text stand
/// side by side; one that starts below the text of a running one is indented over it, and cuts its text off.
class YqSingleDayTimelineLayout {
public:
    /// The occurrences are in the order of their starts; the day ends with its last second.
    YqSingleDayTimelineLayout(ContentItems occurrences, const ZvCalendarDate& startOfDay,
                              const ZvCalendarDate& endOfDay, const Rect& frame,
                              const Ref<ZvDayViewContent>& dayViewContent);

    /// Every box ends up inside the column, with a positive size.
    void applyLayoutToOccurrences();

private:
    using Item = ZvDayViewContentItem;
    using Partition = YqSingleDayTimelineLayoutPartition;
    using Bucket = YqSingleDayTimelineOccurrenceBucket;

    bool _inputIsInvalid() const;
    void _initializeFirstGridStripe();
    void _layOutNextGroup();
    void _calculateVerticalFrameAspectsForOccurrence(const Item& item) const;
    void _generateNewPartitions();
    void _mergePartitions();
    void _findCollidingOccurrences();
    void _insertCollidingOccurrence(const Ref<Item>& candidate);
    void _putCollidingOccurrencesIntoBuckets();
    std::size_t _shareOfPartition(const Partition& partition, float combinedWidth, std::size_t dealt) const;
    void _reclaimSpaceFromStackedOccurrences();
    void _stampOccurrenceFrames();
    void _keepInsideColumn(const Item& item) const;
    void _capVisibleTextForBucket(const Bucket& bucket) const;
    void _popOccurrencesInPartitionEndingBeforeTime(Partition& partition, AbsoluteTime time) const;

    AbsoluteTime _adjustedStartTimeForOccurrence(const Item& item) const;
    AbsoluteTime _adjustedEndTimeForOccurrence(const Item& item) const;
    AbsoluteTime _effectiveEndTimeForOccurrence(const Item& item) const;
    AbsoluteTime _timeAtY(float y) const;
    float _yOfStart(const Item& item) const;
    float _combinedWidthOfPartitions() const;

    template <class... Arguments>
    void _trace(const LogPattern& pattern, const Arguments&... arguments) const
    {
        if (_isTracing)
            _log.log(LogLevel::Debug, pattern, arguments...);
    }

    const ContentItems _occurrences;
    const ZvCalendarDate _startOfDay;
    const ZvCalendarDate _endOfDay;
    const Rect _frame;
    const Ref<ZvDayViewContent> _dayViewContent;
    LogFacility& _log;
    const bool _isTracing;

    std::size_t _currentOccurrenceIndex = 0;
    /// The first of the group that is being laid out.
    Ref<Item> _currentOccurrence;
    ContentItems _collidingOccurrences;
    /// From left to right. The latest group has one bucket for each.
    std::vector<Ref<Partition>> _partitions;
    std::vector<Ref<Bucket>> _occurrenceBuckets;
};

} // namespace vesprane
