#pragma once

#include "platform/tallix/recurrence/RuleExpander.h"
#include "platform/tallix/storage/ItemRecord.h"

namespace tallix {

/// The keys of a repeating event's occurrences: its start, its rules' and its added ones, less the excluded ones.
class Series {
public:
    /// One a minute: only a rule that names several seconds in a minute can ask for more, and no screen could show
    /// them.
    static constexpr int kOccurrencesPerRuleAndDay = 1'440;
    static constexpr std::size_t kOccurrencesPerQuery = 20'000;

    explicit Series(std::shared_ptr<const ItemRecord> record);
    explicit Series(const ItemRecord& record) : Series(std::make_shared<const ItemRecord>(record)) {}

    const std::shared_ptr<const ItemRecord>& record() const { return _record; }
    Seconds startKey() const { return _startKey; }
    /// No key is earlier: an added one may be before the start.
    Seconds earliestKey() const { return _earliestKey; }

    /// Ascending; both ends are included.
    std::vector<Seconds> keysBetween(Seconds from, Seconds to, std::size_t limit = kOccurrencesPerQuery) const;
    std::optional<Seconds> firstKey() const;
    bool contains(Seconds key) const { return !keysBetween(key, key).empty(); }

    /// Whether the series ends before that key, leaving its exclusions aside.
    bool endsBefore(Seconds key) const;

    /// How much of a rule's count is used up before a key, by excluded occurrences too.
    int countBefore(std::size_t ruleIndex, Seconds key) const;
    /// The first key of any rule from `key` on, excluded or not.
    std::optional<Seconds> firstRuleKeyFrom(Seconds key) const;

private:
    struct Rule {
        RuleExpander expander;
        Seconds lastKey;
        /// A rule of several times a day leaves out, and does not count, those that the clock skips (RFC 5545,
        /// 3.3.10); one of a single time puts it off, as its start is.
        bool skipsMissingTimes;
    };

    Seconds _lastKeyOf(const RuleRecord& rule, const Rule& expansion) const;
    /// Whether the key is the time on the clock to which a start that the clock skips was put off. That time is the
    /// start's, so no rule or added date gives it again, nor counts it.
    bool _isMovedStart(Seconds key) const;
    void _expand(const Rule& rule, Seconds from, Seconds to, const RuleExpander::Visitor& visit,
                 int limitPerDay = kSecondsPerDay) const;

    std::shared_ptr<const ItemRecord> _record;
    Seconds _startKey;
    Seconds _earliestKey;
    std::vector<Rule> _rules;
};

} // namespace tallix
