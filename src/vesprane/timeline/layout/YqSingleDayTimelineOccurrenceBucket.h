#pragma once

#include "vesprane/timeline/layout/YqSingleDayTimelineLayoutPartition.h"

namespace vesprane {

/// Those occurrences of a colliding group that share the free space of one strip, from left to right.
class YqSingleDayTimelineOccurrenceBucket final : public Object {
public:
    YqSingleDayTimelineOccurrenceBucket(ContentItems occurrences,
                                        const Ref<YqSingleDayTimelineLayoutPartition>& partition);

    /// Without the changes on trial.
    const ContentItems& currentOccurrences() const { return _currentOccurrences; }
    ContentItems occurrences() const { return _currentOccurrences; }
    const Ref<YqSingleDayTimelineLayoutPartition>& correspondingPartition() const { return _correspondingPartition; }
    bool isOnlyBucket() const { return _isOnlyBucket; }
    void setIsOnlyBucket(bool only) { _isOnlyBucket = only; }

    /// Gives each box its x and its width.
    void stampFramesOntoOccurrences() const;
    /// The first of those that start earliest; null for an empty bucket.
    Ref<ZvDayViewContentItem> earliestOccurrence() const;
    /// How much of their text the boxes can show, from 0 to 1.
    double fitnessLevel() const;

    // Changes on trial count for the three operations above until they are reverted or made permanent.
    void addOccurrenceTemporarilyToBeginning(const Ref<ZvDayViewContentItem>& item);
    void addOccurrenceTemporarilyToEnd(const Ref<ZvDayViewContentItem>& item);
    void removeOccurrenceAtBeginningTemporarily();
    void removeOccurrenceAtEndTemporarily();
    void revertTemporaryChanges();
    void makeTemporaryChangesPermanent();

private:
    void _beginTrial();
    void _applyTrial(ContentItems& items) const;
    ContentItems _occurrencesOnTrial() const;
    bool _overflows(const ContentItems& items) const;

    ContentItems _currentOccurrences;
    const Ref<YqSingleDayTimelineLayoutPartition> _correspondingPartition;
    bool _isOnlyBucket = false;

    Ref<ZvDayViewContentItem> _temporaryOccurrenceAtBeginning;
    Ref<ZvDayViewContentItem> _temporaryOccurrenceAtEnd;
    bool _ignoreFirstOccurrenceInFitnessCalculations = false;
    bool _ignoreLastOccurrenceInFitnessCalculations = false;

    // Each level costs the shaping of every text; one who tries placements asks for both many times.
    bool _useTemporaryFitnessLevel = false;
    mutable std::optional<double> _temporaryFitnessLevel;
    mutable std::optional<double> _originalFitnessLevel;
};

} // namespace vesprane
