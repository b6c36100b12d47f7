/*
 * Walks through the occurrences in start order and takes them in groups whose starts lie within
 * the text of the group's first. The column is held as partitions from left to right; each group
 * is dealt into buckets, one for each partition, and the buckets stamp the frames. Those buckets
 * then yield the partitions for the next group, so control runs in a loop over shared members, and
 * each step relies on what the one before left there and in the views' frames. The index of the
 * next occurrence is never set back, so one object does its layout once.
 */
#include "vesprane/timeline/layout/YqSingleDayTimelineLayout.h"

#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/timeline/ZvDayViewContent.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"
#include "vesprane/timeline/grid/SecondOfDay.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr double kShortestSimilarRatio = 0.85;
constexpr double kLongestSimilarRatio = 1.2;

// A box that reaches this far below its end keeps its strip occupied down to its bottom edge.
constexpr TimeInterval kNoticeableOverhang = 90;

// A box shorter than its text counts only with its own height, so the result never reaches below
// the box. The view's frame must be set first.
float textHeightOf(const ZvDayViewContentItem& item)
{
    return std::min(item.view()->viewMaxNaturalTextHeight(), item.view()->frame().height);
}

} // namespace

std::weak_ordering YqSingleDayTimelineLayout_CompareOccurrences(const ZvDayViewContentItem& a,
                                                                const ZvDayViewContentItem& b)
{
    const Date startA = a.startDate().date(), endA = a.endDate().date();
    const Date startB = b.startDate().date(), endB = b.endDate().date();
    // An occurrence b without duration gets the ratio 0, which avoids the division and leaves the
    // choice to the end times.
    const double ratio = endB != startB ? (endA - startA) / (endB - startB) : 0;
    // 9:00 to 10:00 against 9:30 to 10:35 gives 60 / 65 = 0.92, so the earlier start stands left.
    // 9:00 to 10:00 against 9:00 to 12:00 gives 0.33, so the one that ends at 12:00 does.
    if (ratio > kShortestSimilarRatio && ratio < kLongestSimilarRatio) {
        if (startA != startB)
            return startA < startB ? std::weak_ordering::less : std::weak_ordering::greater;
        // Similar occurrences with the same start are ordered by index, even if their ends differ.
        if (a != b)
            return a.eventIndex() <=> b.eventIndex();
    }
    if (endA != endB)
        return endA > endB ? std::weak_ordering::less : std::weak_ordering::greater;
    return a.eventIndex() <=> b.eventIndex();
}

YqSingleDayTimelineLayout::YqSingleDayTimelineLayout(ContentItems occurrences, const ZvCalendarDate& startOfDay,
                                                     const ZvCalendarDate& endOfDay, const Rect& frame,
                                                     const Ref<ZvDayViewContent>& dayViewContent)
    : _occurrences(std::move(occurrences)),
      _startOfDay(startOfDay),
      _endOfDay(endOfDay),
      _frame(frame),
      _dayViewContent(dayViewContent),
      _log(LogFacility::named(kYqLogFacility)),
      _isTracing(_log.accepts(LogLevel::Debug))
{
}

void YqSingleDayTimelineLayout::applyLayoutToOccurrences()
{
    _trace("Layout commencing for occurrences between start date: [%@] and end date: [%@]", _startOfDay, _endOfDay);
    const Date began = _isTracing ? Date::now() : Date();
    if (_occurrences.empty()) {
        _trace("No occurrences to lay out");
        return;
    }
    if (_inputIsInvalid()) {
        _log.log(LogLevel::Warning, "Layout input is invalid.  Will not lay out occurrences.");
        return;
    }

    _initializeFirstGridStripe();
    _trace("Number of occurrences to lay out: [%lu]", _occurrences.size());
    while (_currentOccurrenceIndex < _occurrences.size())
        _layOutNextGroup();
    // The texts that a group covers are normally cut when the next group builds its partitions.
    // The last group has no successor, so its buckets are handled here.
    for (const auto& bucket : std::exchange(_occurrenceBuckets, {}))
        _capVisibleTextForBucket(*bucket);

    if (_isTracing)
        _trace("Layout duration: [%f] seconds", Date::now() - began);
    _trace("Layout complete for occurrences between start date: [%@] and end date: [%@]", _startOfDay, _endOfDay);
}

bool YqSingleDayTimelineLayout::_inputIsInvalid() const
{
    // Returns true when the check does not hold, and logs the reason.
    const auto fails = [this](bool holds, const LogPattern& message) {
        if (!holds)
            _log.log(LogLevel::Error, message);
        return !holds;
    };
    // The results are stored before they are combined, because a short-circuiting condition would
    // log just the first problem.
    const bool hasNoWidth = fails(_frame.width > 0, "Invalid width specified");
    const bool isBackwards = fails(_startOfDay <= _endOfDay, "The start of the day is after the end of the day");
    const bool hasNoCanvas = fails(_dayViewContent != nullptr, "No day view content supplied");
    return hasNoWidth || isBackwards || hasNoCanvas;
}

void YqSingleDayTimelineLayout::_initializeFirstGridStripe()
{
    // The whole width of the column, free from the start of the day, with nothing stacked. The
    // first group is dealt into this one.
    const auto partition = make<Partition>();
    partition->setTopBoundaryTime(_startOfDay.absoluteTime());
    partition->setInitialLeftBoundary(_frame.minX());
    partition->setRightBoundary(_frame.maxX());
    _partitions = {partition};
    _trace("Added first partition: [%@]", partition);
}

void YqSingleDayTimelineLayout::_layOutNextGroup()
{
    _currentOccurrence = _occurrences[_currentOccurrenceIndex];
    _trace("Current occurrence [%lu / %lu]: [%@]", _currentOccurrenceIndex + 1, _occurrences.size(),
           _currentOccurrence);

    // Comes first, since the collision zone and the effective end times are read from the frame
    // that this sets.
    _calculateVerticalFrameAspectsForOccurrence(*_currentOccurrence);
    _generateNewPartitions();
    _mergePartitions();
    _findCollidingOccurrences();
    _putCollidingOccurrencesIntoBuckets();
    // Must come before the stamping, as each occurrence still on a stack costs its strip some
    // width.
    _reclaimSpaceFromStackedOccurrences();
    _stampOccurrenceFrames();
    // The group contains at least the current occurrence, so the loop moves on each time. Its
    // members are consecutive in the input, so their count is the right step.
    _currentOccurrenceIndex += _collidingOccurrences.size();
}

void YqSingleDayTimelineLayout::_calculateVerticalFrameAspectsForOccurrence(const Item& item) const
{
    const TimeZone& zone = _dayViewContent->timeZone();
    // An occurrence that runs over midnight is cut to this day: one from 22:00 yesterday to 3:00
    // today starts at second 0, and one that goes on into tomorrow ends at the day's last second.
    const int start = item.startDate() <= _startOfDay ? 0 : secondOfDay(item.startDate().date(), zone);
    const int end = item.endDate() >= _endOfDay ? kLastSecondOfDay : secondOfDay(item.endDate().date(), zone);

    Rect frame = _dayViewContent->grid()->rectForStartSecondsEndSeconds(start, end);
    // A very short occurrence becomes taller than its duration. _effectiveEndTimeForOccurrence()
    // takes account of that later.
    frame.height = std::max(frame.height, item.view()->enoughHeightForOneLine());
    frame = frame.integral();
    // A line of text that starts in the last minutes of the day would hang out of the column.
    frame.y = std::min(frame.y, std::max(std::floor(_frame.maxY()) - frame.height, _frame.minY()));
    item.view()->setFrame(frame);
}

// Each box of the previous group leaves a strip of its own where the strip of its bucket was.
void YqSingleDayTimelineLayout::_generateNewPartitions()
{
    _trace("Generating new partitions based on the last [%lu] occurrence buckets", _occurrenceBuckets.size());
    // Before the first group there are no buckets, and the partition from
    // _initializeFirstGridStripe() has to survive.
    if (_occurrenceBuckets.empty())
        return;

    _partitions.clear();
    for (std::size_t index = 0; index < _occurrenceBuckets.size(); ++index) {
        const Bucket& bucket = *_occurrenceBuckets[index];
        const ContentItems& items = bucket.currentOccurrences();
        _trace("Analyzing occurrence bucket [%lu / %lu]: [%@]", index + 1, _occurrenceBuckets.size(), bucket);
        // The first box of a bucket takes over its partition together with the stack of older
        // occurrences below it; the other boxes get partitions of their own. An empty bucket hands
        // its partition on unchanged.
        _partitions.push_back(bucket.correspondingPartition());
        if (items.empty()) {
            _trace("No occurrences in bucket");
            continue;
        }

        // Has to happen before the pushes below, while the top of the stack is still the older
        // occurrence that the bucket covers.
        _capVisibleTextForBucket(bucket);
        for (const auto& item : items) {
            const Rect frame = item->view()->frame();
            if (item == items.front()) {
                _popOccurrencesInPartitionEndingBeforeTime(*_partitions.back(), _adjustedStartTimeForOccurrence(*item));
                _trace("Pushed occurrence onto existing partition stack: [%@]", item);
            } else {
                _trace("Created new partition at index [%lu] for occurrence: [%@]", _partitions.size(), item);
                // The box's own left edge already lies right of the older bars, so this partition
                // starts with an empty stack.
                _partitions.emplace_back(make<Partition>())->setInitialLeftBoundary(frame.minX());
            }
            Partition& partition = *_partitions.back();
            // The strip is open to later occurrences from where this text ends, not from where the
            // box ends. A box at y 100 with 30 of text opens its strip at the time for y 130.
            partition.setTopBoundaryTime(_timeAtY(frame.minY() + textHeightOf(*item)));
            partition.setRightBoundary(frame.maxX());
            partition.pushOccurrence(item);
        }
    }
}

void YqSingleDayTimelineLayout::_mergePartitions()
{
    const AbsoluteTime time = _adjustedStartTimeForOccurrence(*_currentOccurrence);
    for (const auto& partition : std::exchange(_partitions, {})) {
        _trace("Analyzing partition: [%@]", partition);
        _popOccurrencesInPartitionEndingBeforeTime(*partition, time);

        // A strip with nothing left running is joined to its left neighbour if the neighbour's
        // text has ended too. Strips from 0 to 50 and from 50 to 100 become one from 0 to 100; the
        // neighbour keeps its stack, and so its indent. The first partition has no neighbour and
        // is kept, so the list does not become empty here.
        if (!_partitions.empty() && !partition->peekOccurrence() && _partitions.back()->topBoundaryTime() <= time) {
            _trace("No more stacked occurrences.  Collapsing partition [%@] with previous partition [%@].", partition,
                   _partitions.back());
            _partitions.back()->setRightBoundary(partition->rightBoundary());
            continue;
        }
        // Raises older boundaries to the start of the group, so that all strips that are already
        // open compare as equal when the earliest is looked up.
        if (partition->topBoundaryTime() < time) {
            _trace("Capping top boundary at [%f] for partition: [%@]", time, partition);
            partition->setTopBoundaryTime(time);
        }
        _partitions.push_back(partition);
    }
}

void YqSingleDayTimelineLayout::_findCollidingOccurrences()
{
    _trace("Accumulating occurrences that collide with occurrence: [%@]", _currentOccurrence);
    _collidingOccurrences = {_currentOccurrence};
    // The zone is set by the first occurrence alone; members that join do not extend it.
    const float zoneEnd = _yOfStart(*_currentOccurrence) + textHeightOf(*_currentOccurrence);
    _trace("End of collision zone: [%f]", zoneEnd);

    for (std::size_t index = _currentOccurrenceIndex + 1; index < _occurrences.size(); ++index) {
        const Ref<Item>& candidate = _occurrences[index];
        _trace("Analyzing occurrence as potential collision candidate: [%@]", candidate);
        // The input is in start order, so the first start below the zone ends the search. With a
        // zone that ends at 130, a start at exactly 130 still collides.
        if (_yOfStart(*candidate) > zoneEnd) {
            _trace("No more colliding events found");
            return;
        }
        // Later steps read the candidate's frame, and the main loop will skip it as a member of
        // this group.
        _calculateVerticalFrameAspectsForOccurrence(*candidate);
        _trace("Found collision: [%@]", candidate);
        _insertCollidingOccurrence(candidate);
    }
}

// The standard searches ask for an order that the comparator does not give.
void YqSingleDayTimelineLayout::_insertCollidingOccurrence(const Ref<Item>& candidate)
{
    auto low = _collidingOccurrences.begin();
    for (auto high = _collidingOccurrences.end(); low != high;) {
        const auto middle = low + (high - low) / 2;
        // A candidate that compares as equal goes in front of its equal. The order is not
        // transitive, so the place found can depend on which members were inserted before.
        if (YqSingleDayTimelineLayout_CompareOccurrences(**middle, *candidate) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    _collidingOccurrences.insert(low, candidate);
}

void YqSingleDayTimelineLayout::_putCollidingOccurrencesIntoBuckets()
{
    _trace("Placing colliding occurrences into buckets");
    _trace("Preparing to fit [%lu] colliding occurrences into [%lu] buckets", _collidingOccurrences.size(),
           _partitions.size());
    const float combinedWidth = _combinedWidthOfPartitions();
    _trace("combinedWidthOfPartitions: [%f]", combinedWidth);

    // The old buckets can go, because _generateNewPartitions() has already moved their boxes into
    // the partitions.
    _occurrenceBuckets.clear();
    ContentItems tooEarly;
    std::size_t dealt = 0;
    for (const auto& partition : _partitions) {
        ContentItems taken;
        // Each partition takes the next run of the sorted group, which keeps the left-to-right
        // order across the strips.
        for (const std::size_t end = dealt + _shareOfPartition(*partition, combinedWidth, dealt); dealt < end;
             ++dealt) {
            const Ref<Item>& item = _collidingOccurrences[dealt];
            (_adjustedStartTimeForOccurrence(*item) < partition->topBoundaryTime() ? tooEarly : taken).push_back(item);
        }
        _occurrenceBuckets.push_back(make<Bucket>(std::move(taken), partition));
        _trace("New bucket created: [%@]", _occurrenceBuckets.back());
    }

    // Members that start before the text in their strip has ended are gathered in the strip that
    // opens first. Among equal boundaries min_element returns the first, so the leftmost strip is
    // chosen.
    Bucket& earliestFree = **std::ranges::min_element(
        _occurrenceBuckets, {}, [](const auto& bucket) { return bucket->correspondingPartition()->topBoundaryTime(); });
    for (const auto& item : tooEarly) {
        earliestFree.addOccurrenceTemporarilyToEnd(item);
        earliestFree.makeTemporaryChangesPermanent();
    }
}

std::size_t YqSingleDayTimelineLayout::_shareOfPartition(const Partition& partition, float combinedWidth,
                                                         std::size_t dealt) const
{
    const std::size_t count = _collidingOccurrences.size();
    const std::size_t remaining = count - dealt;
    // Whatever rounding left over ends up here, so no member of the group is lost.
    if (_partitions.back() == &partition) {
        _trace("Last partition encountered.  Putting all remaining colliding occurrences into this bucket.");
        return remaining;
    }
    if (remaining == 0) {
        _trace("No more colliding occurrences left, though there are buckets available.");
        return 0;
    }
    // Without any free width this is infinite or not a number.
    const float proportional = std::round(partition.freeSpaceWidth() / combinedWidth * count);
    // Five members over free widths of 60 and 40 give round(0.6 * 5) = 3 to the first strip and 2
    // to the last. The test for > 0 also turns a NaN into 0, and infinity is limited to the
    // remaining count before the cast, which would be undefined for a value out of range.
    const auto share = proportional > 0 ? static_cast<std::size_t>(std::min<float>(proportional, remaining)) : 0;
    _trace("New index of first remaining occurrence: [%lu / %lu]", dealt + share, count);
    return share;
}

void YqSingleDayTimelineLayout::_reclaimSpaceFromStackedOccurrences()
{
    // _mergePartitions() popped what had ended by the start of the group. The first box of a
    // bucket may start later than that, so more of the stack may be over by then and its indent
    // can be given back.
    for (const auto& bucket : _occurrenceBuckets) {
        if (const ContentItems& items = bucket->currentOccurrences(); !items.empty()) {
            _popOccurrencesInPartitionEndingBeforeTime(*bucket->correspondingPartition(),
                                                       _adjustedStartTimeForOccurrence(*items.front()));
        }
    }
}

void YqSingleDayTimelineLayout::_stampOccurrenceFrames()
{
    _trace("Stamping final frames onto occurrences");
    for (const auto& bucket : _occurrenceBuckets) {
        bucket->setIsOnlyBucket(_occurrenceBuckets.size() == 1);
        bucket->stampFramesOntoOccurrences();
    }
    // Works on the stamped frames, so it has to follow the loop above.
    for (const auto& item : _collidingOccurrences)
        _keepInsideColumn(*item);
}

// On a crowded day the indents can use up a strip. A box that gets no width then still shows its colour bar.
void YqSingleDayTimelineLayout::_keepInsideColumn(const Item& item) const
{
    Rect frame = item.view()->frame();
    if (frame.width <= 0)
        frame.width = std::min(ZvDayOccurrenceView::barToBarHorizontalDistanceIncludingBarWidth(), _frame.width);
    // Uses the width corrected above. With the column's right edge at 300, a box 6 wide at x 298
    // moves to 294.
    frame.x = std::min(frame.x, CalRoundToScreenScale(_frame.maxX()) - frame.width);
    item.view()->setFrame(frame);
}

// Limits the text of the occurrence on top of the bucket's stack to the part above the bucket's
// earliest newcomer. Nothing happens if either is absent or if the height is locked.
void YqSingleDayTimelineLayout::_capVisibleTextForBucket(const Bucket& bucket) const
{
    const auto newcomer = bucket.earliestOccurrence();
    const auto running = bucket.correspondingPartition()->peekOccurrence();
    if (!newcomer || !running || running->view()->visibleHeightLocked())
        return;
    // A running box at y 100 and a newcomer that starts at y 160 leave 60 visible. The start is
    // used and not the newcomer's frame, which may have been moved up at the bottom of the column.
    const float height = _yOfStart(*newcomer) - running->view()->frame().minY();
    running->view()->setVisibleHeight(height);
    _trace("Capped visible text height to: [%f].  Occurrence: [%@]", height, running);
}

void YqSingleDayTimelineLayout::_popOccurrencesInPartitionEndingBeforeTime(Partition& partition,
                                                                           AbsoluteTime time) const
{
    while (const auto item = partition.peekOccurrence()) {
        // An end exactly at the given time counts as over. Popping stops at the first occurrence
        // that still runs, so one that has ended beneath it stays on the stack and keeps its
        // indent.
        if (_effectiveEndTimeForOccurrence(*item) > time)
            return;
        partition.popOccurrence();
        _trace("Popped occurrence: [%@]", item);
    }
}

AbsoluteTime YqSingleDayTimelineLayout::_adjustedStartTimeForOccurrence(const Item& item) const
{
    return std::max(item.startDate().absoluteTime(), _startOfDay.absoluteTime());
}

AbsoluteTime YqSingleDayTimelineLayout::_adjustedEndTimeForOccurrence(const Item& item) const
{
    return std::min(item.endDate().absoluteTime(), _endOfDay.absoluteTime());
}

// For 9:00 to 9:05 in a box that reaches down to 9:20, the overhang is 15 minutes and the result
// is 9:20. If the box reached just 60 seconds below the end, the result would stay 9:05. The
// vertical frame must already be set.
AbsoluteTime YqSingleDayTimelineLayout::_effectiveEndTimeForOccurrence(const Item& item) const
{
    const AbsoluteTime end = _adjustedEndTimeForOccurrence(item);
    const AbsoluteTime bottom = _timeAtY(item.view()->frame().maxY());
    return bottom - end >= kNoticeableOverhang ? bottom : end;
}

AbsoluteTime YqSingleDayTimelineLayout::_timeAtY(float y) const
{
    return _dayViewContent->dateForPoint({_frame.midX(), y});
}

// The start is limited to the day first, so an occurrence from the day before is placed at the
// top.
float YqSingleDayTimelineLayout::_yOfStart(const Item& item) const
{
    return _dayViewContent->pointForDate(_adjustedStartTimeForOccurrence(item)).y;
}

// The indents are already subtracted, so strips that are used up can bring the sum to zero or
// below, which _shareOfPartition() then meets as its divisor.
float YqSingleDayTimelineLayout::_combinedWidthOfPartitions() const
{
    float width = 0;
    for (const auto& partition : _partitions)
        width += partition->freeSpaceWidth();
    return width;
}

} // namespace vesprane
