#include "platform/tallix/recurrence/Series.h"

#include "platform/tallix/recurrence/Patterns.h"

#include <algorithm>
#include <limits>

namespace tallix {

Series::Series(std::shared_ptr<const ItemRecord> record)
    : _record(std::move(record)),
      _startKey(_record->timing.wallStart()),
      _earliestKey(_record->addedKeys.empty() ? _startKey : std::min(_startKey, _record->addedKeys.front()))
{
    for (const RuleRecord& rule : _record->rules) {
        Rule& added = _rules.emplace_back(Rule{
            .expander = RuleExpander(rule.pattern, _startKey, _record->timing.allDay),
            .lastKey = kLatestTime,
            .skipsMissingTimes = !_record->timing.isFloating() && !occursAtMostDaily(rule.pattern),
        });
        added.lastKey = _lastKeyOf(rule, added);
    }
}

/// A count too large to walk to is taken for no end. The start is always the first occurrence.
Seconds Series::_lastKeyOf(const RuleRecord& rule, const Rule& expansion) const
{
    if (rule.count <= 0)
        return rule.until.value_or(kLatestTime);

    Seconds last = _startKey;
    int remaining = rule.count - 1;
    if (remaining > 0) {
        _expand(expansion, _startKey, kLatestTime, [&](Seconds key) {
            last = key;
            return --remaining > 0;
        });
    }
    return remaining > 0 ? kLatestTime : last;
}

bool Series::_isMovedStart(Seconds key) const
{
    const Seconds shift = _record->timing.gapShift;
    return shift != 0 && key == _startKey + shift;
}

void Series::_expand(const Rule& rule, Seconds from, Seconds to, const RuleExpander::Visitor& visit,
                     int limitPerDay) const
{
    if (!rule.skipsMissingTimes) {
        if (_record->timing.gapShift == 0)
            rule.expander.expand(from, to, visit, limitPerDay);
        else
            rule.expander.expand(
                from, to, [&](Seconds key) { return _isMovedStart(key) || visit(key); }, limitPerDay);
        return;
    }
    // A time that the clock skips would be put off onto a later one of the same rule, and would count twice. Only a
    // day on which the offset changes can skip a time, and finding the offset can be slow in a file's own zone. A
    // skipped time is read with the offset from before, so the change shows first at the time after the skip: the
    // next midnight where the clock skips a day's last hour.
    const Timing& clock = _record->timing;
    DayNumber day = std::numeric_limits<DayNumber>::min();
    bool offsetChanges = false;
    const auto isSkipped = [&](Seconds key) {
        if (std::exchange(day, dayOf(key)) != dayOf(key)) {
            const Seconds start = startOfDay(key);
            const Seconds next = start + kSecondsPerDay;
            offsetChanges = clock.storedOf(start) - start != clock.storedOf(next) - next;
        }
        return offsetChanges && clock.wallOf(clock.storedOf(key)) != key;
    };
    rule.expander.expand(
        from, to, [&](Seconds key) { return isSkipped(key) || _isMovedStart(key) || visit(key); }, limitPerDay);
}

std::vector<Seconds> Series::keysBetween(Seconds from, Seconds to, std::size_t limit) const
{
    std::vector<Seconds> keys;
    std::size_t room = 0;
    const auto isExcluded = [&](Seconds key) { return std::ranges::binary_search(_record->excludedKeys, key); };
    const RuleExpander::Visitor add = [&](Seconds key) {
        if (isExcluded(key) || _isMovedStart(key))
            return true;
        keys.push_back(key);
        return --room > 0;
    };

    for (const Rule& rule : _rules) {
        room = limit;
        _expand(rule, from, std::min(to, rule.lastKey), add, kOccurrencesPerRuleAndDay);
    }
    room = limit;
    const auto& added = _record->addedKeys;
    for (auto key = std::ranges::lower_bound(added, from); key != added.end() && *key <= to && room > 0; ++key)
        add(*key);
    room = limit;
    // An exclusion of the time that the start was put off to is one of the start.
    if (from <= _startKey && _startKey <= to && !isExcluded(_startKey + _record->timing.gapShift))
        add(_startKey);

    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    keys.resize(std::min(keys.size(), limit));
    return keys;
}

std::optional<Seconds> Series::firstKey() const
{
    // Usually it is the start, and then no rule needs to be expanded.
    for (const Seconds to : {_startKey, kLatestTime}) {
        if (const auto keys = keysBetween(kEarliestTime, to, 1); !keys.empty())
            return keys.front();
    }
    return std::nullopt;
}

bool Series::endsBefore(Seconds key) const
{
    return _startKey < key && (_record->addedKeys.empty() || _record->addedKeys.back() < key) &&
           std::ranges::all_of(_rules, [&](const Rule& rule) { return rule.lastKey < key; });
}

int Series::countBefore(std::size_t ruleIndex, Seconds key) const
{
    const Rule& rule = _rules.at(ruleIndex);
    int count = _startKey < key ? 1 : 0;
    _expand(rule, _startKey, std::min(key - 1, rule.lastKey), [&](Seconds) {
        ++count;
        return true;
    });
    return count;
}

std::optional<Seconds> Series::firstRuleKeyFrom(Seconds key) const
{
    if (key <= _startKey)
        return _startKey;
    std::optional<Seconds> first;
    for (const Rule& rule : _rules) {
        _expand(rule, key, rule.lastKey, [&](Seconds found) {
            first = std::min(found, first.value_or(found));
            return false;
        });
    }
    return first;
}

} // namespace tallix
