/*
 * Lays out one row of occurrence boxes, from left to right, in the free space of a strip, and
 * scores how well they fit there. Changes can be tried first: the temporary operations leave the
 * stored list alone and set fields beside it, and layout, score and earliest occurrence work on a
 * copy with those fields applied. A trial ends by being reverted or made permanent. Scores are
 * cached, one for the plain state and one for the trial, and a new trial step drops the trial's.
 */
#include "vesprane/timeline/layout/YqSingleDayTimelineOccurrenceBucket.h"

#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

#include <algorithm>

namespace vesprane {

namespace {

/// Rounded to the nearest pixel, unless rounding up would leave nothing for the last box.
float evenWidth(float width, std::size_t count)
{
    // At one pixel per unit, a width of 10 for 6 boxes gives 1.67, rounded to 2; five such boxes
    // would use up all 10, so each gets 1 and the last box is left with 5.
    const float rounded = CalRoundToScreenScale(width / count);
    return rounded * (count - 1) < width ? rounded : CalFloorToScreenScale(width / count);
}

} // namespace

YqSingleDayTimelineOccurrenceBucket::YqSingleDayTimelineOccurrenceBucket(
    ContentItems occurrences, const Ref<YqSingleDayTimelineLayoutPartition>& partition)
    : _currentOccurrences(std::move(occurrences)), _correspondingPartition(partition)
{
}

void YqSingleDayTimelineOccurrenceBucket::stampFramesOntoOccurrences() const
{
    const ContentItems items = _occurrencesOnTrial();
    if (items.empty())
        return;

    const auto& strip = *_correspondingPartition;
    // Two boxes in the only bucket split the strip at its middle whatever their texts need, so
    // this case is decided before the even sharing.
    const bool splitsInHalf = _isOnlyBucket && items.size() == 2;
    const bool sharesEvenly = items.size() > 1 && !splitsInHalf && _overflows(items);
    const auto widthOf = [&](const Ref<ZvDayViewContentItem>& item, float x) {
        // The last box runs to the right boundary, so what rounding left over ends up in it. A
        // single box therefore fills the row.
        if (item == items.back())
            return strip.rightBoundary() - x;
        if (splitsInHalf)
            return CalRoundToScreenScale((strip.initialLeftBoundary() + strip.rightBoundary()) / 2) - x;
        return sharesEvenly ? evenWidth(strip.freeSpaceWidth(), items.size()) : item->view()->unconstrainedWidth();
    };

    float x = CalRoundToScreenScale(strip.freeSpaceLeftBoundary());
    for (const auto& item : items) {
        const Rect old = item->view()->frame();
        // A box may start beyond the point where it should end, so a negative width becomes 0. The
        // vertical place and height stay as they were.
        const Rect frame = CalRoundRectToScreenScale({x, old.y, std::max(widthOf(item, x), 0.f), old.height});
        item->view()->setFrame(frame);
        // Starting from the rounded edge of the box just placed keeps neighbours flush, without a
        // gap or an overlap.
        x = CalRoundToScreenScale(frame.maxX());
    }
}

Ref<ZvDayViewContentItem> YqSingleDayTimelineOccurrenceBucket::earliestOccurrence() const
{
    const ContentItems items = _occurrencesOnTrial();
    if (items.empty())
        return nullptr;
    return *std::ranges::min_element(items, {}, [](const auto& item) { return item->startDate().absoluteTime(); });
}

double YqSingleDayTimelineOccurrenceBucket::fitnessLevel() const
{
    // The reference picks the cache that matches the current state, so the assignments below fill
    // that same cache.
    std::optional<double>& level = _useTemporaryFitnessLevel ? _temporaryFitnessLevel : _originalFitnessLevel;
    if (level)
        return *level;

    const ContentItems items = _occurrencesOnTrial();
    level = 1;
    // With room for 100 and texts of 40 and 120, each share is 50: the first box counts 1, the
    // second 50/120, and the level is about 0.71. An empty list does not overflow and keeps the
    // level 1, so there is no division by zero.
    if (_overflows(items)) {
        const double share = _correspondingPartition->freeSpaceWidth() / items.size();
        double sum = 0;
        for (const auto& item : items)
            sum += std::min(1.0, share / item->view()->unconstrainedWidth());
        level = sum / items.size();
    }
    return *level;
}

void YqSingleDayTimelineOccurrenceBucket::addOccurrenceTemporarilyToBeginning(const Ref<ZvDayViewContentItem>& item)
{
    // Each end has one slot. A second item is refused and leaves the running trial and its cached
    // level untouched.
    if (!_temporaryOccurrenceAtBeginning) {
        _temporaryOccurrenceAtBeginning = item;
        _beginTrial();
        return;
    }
    YqLog(LogLevel::Warning,
          "Will not add occurrence temporarily to the beginning since there is already one there.  Occurrence: [%@]",
          item);
}

void YqSingleDayTimelineOccurrenceBucket::addOccurrenceTemporarilyToEnd(const Ref<ZvDayViewContentItem>& item)
{
    if (!_temporaryOccurrenceAtEnd) {
        _temporaryOccurrenceAtEnd = item;
        _beginTrial();
        return;
    }
    YqLog(LogLevel::Warning,
          "Will not add occurrence temporarily to the end since there is already one there.  Occurrence: [%@]", item);
}

void YqSingleDayTimelineOccurrenceBucket::removeOccurrenceAtBeginningTemporarily()
{
    _ignoreFirstOccurrenceInFitnessCalculations = true;
    _beginTrial();
}

void YqSingleDayTimelineOccurrenceBucket::removeOccurrenceAtEndTemporarily()
{
    _ignoreLastOccurrenceInFitnessCalculations = true;
    _beginTrial();
}

void YqSingleDayTimelineOccurrenceBucket::revertTemporaryChanges()
{
    // The plain level stays valid, since a trial does not touch the stored list. The trial's level
    // may remain, because the next trial resets it before use.
    _temporaryOccurrenceAtBeginning = nullptr;
    _temporaryOccurrenceAtEnd = nullptr;
    _ignoreFirstOccurrenceInFitnessCalculations = false;
    _ignoreLastOccurrenceInFitnessCalculations = false;
    _useTemporaryFitnessLevel = false;
}

void YqSingleDayTimelineOccurrenceBucket::makeTemporaryChangesPermanent()
{
    // Read before the revert, which clears the flag. The trial must likewise be applied first,
    // while its fields are still set.
    const bool changes = _useTemporaryFitnessLevel;
    _applyTrial(_currentOccurrences);
    revertTemporaryChanges();
    // The trial's level is that of the new plain state.
    if (changes)
        _originalFitnessLevel = std::exchange(_temporaryFitnessLevel, std::nullopt);
}

void YqSingleDayTimelineOccurrenceBucket::_beginTrial()
{
    _useTemporaryFitnessLevel = true;
    _temporaryFitnessLevel.reset();
}

void YqSingleDayTimelineOccurrenceBucket::_applyTrial(ContentItems& items) const
{
    // Removals come before additions, so an added item is not the one removed: [A, B] without its
    // first and with C at the beginning becomes [C, B]. The second emptiness check matters when
    // one item is to be removed from both ends.
    if (_ignoreFirstOccurrenceInFitnessCalculations && !items.empty())
        items.erase(items.begin());
    if (_ignoreLastOccurrenceInFitnessCalculations && !items.empty())
        items.pop_back();
    if (_temporaryOccurrenceAtBeginning)
        items.insert(items.begin(), _temporaryOccurrenceAtBeginning);
    if (_temporaryOccurrenceAtEnd)
        items.push_back(_temporaryOccurrenceAtEnd);
}

ContentItems YqSingleDayTimelineOccurrenceBucket::_occurrencesOnTrial() const
{
    ContentItems items = _currentOccurrences;
    _applyTrial(items);
    return items;
}

// Stops at the first excess, because each width costs the shaping of a text.
bool YqSingleDayTimelineOccurrenceBucket::_overflows(const ContentItems& items) const
{
    // The room is captured by reference so that it shrinks from item to item. Texts that fill it
    // exactly do not overflow.
    float room = _correspondingPartition->freeSpaceWidth();
    return std::ranges::any_of(items,
                               [&room](const auto& item) { return (room -= item->view()->unconstrainedWidth()) < 0; });
}

} // namespace vesprane
