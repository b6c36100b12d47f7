/*
 * Changes a recurring series and its detached occurrences together, in memory. Occurrences are
 * addressed by key, the wall-clock second at which the series places them, and every change keeps
 * the key lists and the detached records in order, as lookups use binary search. A detached
 * occurrence's key is also excluded from the master, so that it is not shown twice. Splitting and
 * rescheduling expand the series through `Series` to find out which keys and counts belong where,
 * while the helpers above carry rules over to another day or time.
 */
#include "platform/tallix/recurrence/Family.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/recurrence/Patterns.h"
#include "platform/tallix/recurrence/Series.h"

#include <algorithm>
#include <functional>

namespace tallix {

namespace {

/// Moves the keys from `key` on to the result.
std::vector<Seconds> takeKeysFrom(std::vector<Seconds>& keys, Seconds key)
{
    // Needs sorted keys. One that equals `key` goes to the result.
    const auto first = std::ranges::lower_bound(keys, key);
    std::vector<Seconds> taken(first, keys.end());
    keys.erase(first, keys.end());
    return taken;
}

std::vector<ItemRecord>::iterator placeOf(std::vector<ItemRecord>& detached, Seconds key)
{
    // Gives the first record at or after `key`, which is also where a new one has to be inserted
    // to keep the order.
    return std::ranges::lower_bound(detached, std::optional(key), {}, &ItemRecord::recurrenceKey);
}

void insertKey(std::vector<Seconds>& keys, Seconds key)
{
    const auto place = std::ranges::lower_bound(keys, key);
    if (place == keys.end() || *place != key)
        keys.insert(place, key);
}

/// A rule follows its series to another time of day, and still ends with the same day's occurrence.
void moveTimeOfDay(RuleRecord& rule, Seconds from, Seconds to)
{
    // A pattern with several times a day keeps them, as no single time could replace them.
    if (timeOfDay(from) == timeOfDay(to) || !occursAtMostDaily(rule.pattern))
        return;
    rule.pattern.hours.clear();
    rule.pattern.minutes.clear();
    rule.pattern.seconds.clear();
    if (!rule.until)
        return;
    // With an end at 12:00, a move from 9:00 to 15:00 would lose the last day's occurrence, so the
    // end becomes the end of that day. A move from 15:00 to 9:00 would gain one, so the end goes
    // to the second before that day.
    const bool wasIncluded = timeOfDay(from) <= timeOfDay(*rule.until);
    if (wasIncluded != (timeOfDay(to) <= timeOfDay(*rule.until)))
        rule.until = wasIncluded ? endOfDay(*rule.until) : startOfDay(*rule.until) - 1;
}

/// The stored rules may already be those of a split-off half, so only what the edit changed is taken from it.
std::vector<RuleRecord> movedRules(std::vector<RuleRecord> rules, const ItemEdit& edit, Seconds from, Seconds to)
{
    const auto& before = edit.before.rules;
    const auto& after = edit.after.rules;
    // Rules are matched by index below, which has no meaning once their number differs; the edit's
    // list then replaces them all.
    if (before != after && (after.size() != before.size() || after.size() != rules.size()))
        return after;

    for (std::size_t index = 0; index < rules.size(); ++index) {
        RuleRecord& rule = rules[index];
        moveDays(rule.pattern, dayOf(from), dayOf(to));
        moveTimeOfDay(rule, from, to);
        if (before == after)
            continue;
        // An edited pattern replaces the moved one and is fitted to the new day.
        if (after[index].pattern != before[index].pattern) {
            rule.pattern = after[index].pattern;
            repinToStart(rule.pattern, dayOf(to));
        }
        // If the edit left both alone, the stored values stay: a half that holds 6 of 10
        // occurrences keeps its 6, though the edit still says 10.
        if (after[index].count != before[index].count || after[index].until != before[index].until) {
            rule.count = after[index].count;
            rule.until = after[index].until;
        }
    }
    return rules;
}

/// Months differ in length, so not all occurrences of a monthly or yearly series move by the same number of days.
Seconds nearestKey(const Series& series, Seconds key)
{
    // Looks one week to either side; if the series has nothing there, the key stays as it is.
    const auto near = series.keysBetween(key - kSecondsPerWeek, key + kSecondsPerWeek);
    return near.empty() ? key
                        : *std::ranges::min_element(near, {}, [&](Seconds other) { return std::abs(other - key); });
}

bool hasUnevenPeriods(const RuleRecord& rule)
{
    return rule.pattern.frequency == RecurrenceFrequency::Monthly ||
           rule.pattern.frequency == RecurrenceFrequency::Yearly;
}

} // namespace

// The pointer leads into `detached`, so it holds only until a record is inserted or removed.
ItemRecord* Family::findDetached(Seconds key)
{
    const auto found = placeOf(detached, key);
    return found != detached.end() && found->recurrenceKey == key ? &*found : nullptr;
}

bool Family::hasOccurrences() const
{
    // One detached occurrence that is not outdated settles the answer, even in a family that is
    // only partly read. Only the answer that there is none needs them all.
    if (std::ranges::any_of(detached, std::not_fn(&ItemRecord::isOutdated)))
        return true;
    require(hasAllDetached, "Only a family with all of its detached occurrences knows whether it has none");
    return Series(master).firstKey().has_value();
}

bool Family::hasOccurrencesBefore(Seconds key) const
{
    require(hasAllDetached, "Only a family with all of its detached occurrences knows its first");
    const auto isShownBefore = [&](const ItemRecord& occurrence) {
        return !occurrence.isOutdated && occurrence.recurrenceKey < key;
    };
    // A series without any key left falls back to `key` itself, which is not before `key`.
    return std::ranges::any_of(detached, isShownBefore) || Series(master).firstKey().value_or(key) < key;
}

void Family::detach(Seconds key, ItemRecord occurrence)
{
    // Whatever the caller passed, the record takes its identity and calendar from the master and
    // carries no recurrence of its own.
    occurrence.uid = master.uid;
    occurrence.calendarID = master.calendarID;
    occurrence.recurrenceKey = key;
    occurrence.rules.clear();
    occurrence.addedKeys.clear();
    occurrence.excludedKeys.clear();
    // Without this the series would go on yielding the occurrence beside its replacement.
    insertKey(master.excludedKeys, key);

    if (ItemRecord* existing = findDetached(key)) {
        // Keeps the row of the record that it replaces, so that the same row is written again.
        occurrence.rowID = existing->rowID;
        *existing = std::move(occurrence);
        return;
    }
    // A record made from a copy of the master still has the master's row, which the two must not
    // share.
    if (occurrence.rowID == master.rowID)
        occurrence.rowID = 0;
    detached.insert(placeOf(detached, key), std::move(occurrence));
}

void Family::exclude(Seconds key)
{
    insertKey(master.excludedKeys, key);
    // A detached record has to go as well, since it is shown independently of the master's keys.
    std::erase_if(detached, [&](const ItemRecord& occurrence) { return occurrence.recurrenceKey == key; });
}

void Family::moveToCalendar(std::int32_t calendarID)
{
    require(hasAllDetached || calendarID == master.calendarID, "A series moves with all of its detached occurrences");
    master.calendarID = calendarID;
    for (ItemRecord& occurrence : detached)
        occurrence.calendarID = calendarID;
}

Family Family::splitAt(Seconds key)
{
    require(hasAllDetached, "A series is split with all of its detached occurrences");
    // Built before keys and rules are taken from the master, because the counts below refer to the
    // undivided series.
    const Series whole(master);
    const std::optional<Seconds> ruleKey = whole.firstRuleKeyFrom(key);

    // The new series starts on its rule's pattern even when `key` is only an added date.
    Family rest{master, {}};
    rest.master.rowID = 0;
    rest.master.uid = makeUuid();
    rest.master.timing = master.timing.startingAt(ruleKey.value_or(key));
    // Lineage grows by as much as offsets shrink, so their sum stays the same for an occurrence.
    // With a start of 1000 and a split at 3000, the key 5000 had offset 4000 and now has offset
    // 2000 and 2000 more lineage.
    rest.master.lineage += ruleKey.value_or(key) - whole.startKey();
    rest.master.addedKeys = takeKeysFrom(master.addedKeys, key);
    rest.master.excludedKeys = takeKeysFrom(master.excludedKeys, key);
    rest.master.rules.clear();

    for (std::size_t index = 0; index < master.rules.size(); ++index) {
        RuleRecord& rule = master.rules[index];
        const int used = rule.count > 0 ? whole.countBefore(index, key) : 0;
        // A rule that ended before `key` stays with the master unchanged. One with neither count
        // nor end is not over, as `value_or` then compares `key` with itself.
        const bool isOver = rule.count > 0 ? used >= rule.count : rule.until.value_or(key) < key;
        if (isOver)
            continue;
        // Copied before the master's rule is cut below. Of a count of 10 with 4 occurrences before
        // `key`, the new series gets 6 and the master keeps 4.
        if (ruleKey)
            rest.master.rules.push_back({rule.pattern, rule.count - used, rule.until});
        rule.count = used;
        // A count of 0 means no count, so the rule needs an end date instead. For a split at 9:00
        // on 15 May, a rule that occurs at most daily ends with the last second of 14 May, others
        // at 8:59:59.
        if (used == 0)
            rule.until = (key == ruleKey && occursAtMostDaily(rule.pattern) ? startOfDay(key) : key) - 1;
    }
    // Nothing before `key` is left for the master, so its own start is excluded too. The excluded
    // keys were divided above, so the new series does not inherit this one.
    if (key <= whole.startKey())
        insertKey(master.excludedKeys, whole.startKey());

    // Either half stays a series even when only its start is left.
    for (ItemRecord* half : {&master, &rest.master}) {
        if (!half->isSeries())
            half->addedKeys = {half->timing.wallStart()};
    }

    const auto later = placeOf(detached, key);
    rest.detached.assign(later, detached.end());
    detached.erase(later, detached.end());
    return rest;
}

void Family::applyContent(const ItemEdit& edit)
{
    require(hasAllDetached, "A change to all occurrences needs all of the detached ones");
    // Detached fields are compared with the master's old value, so the master has to be changed
    // last. When a series titled Lunch becomes Dinner, a detached Lunch follows, while a detached
    // Brunch stays.
    const auto applyField = [&](auto field, bool toAll) {
        if (edit.after.*field == edit.before.*field)
            return;
        for (ItemRecord& occurrence : detached) {
            if (toAll || occurrence.*field == master.*field)
                occurrence.*field = edit.after.*field;
        }
        master.*field = edit.after.*field;
    };
    forEachContentField([&](auto field) { applyField(field, false); });
    applyField(&ItemRecord::participation, true);
    applyField(&ItemRecord::invitationStatus, true);
    applyField(&ItemRecord::calendarID, true);
}

Seconds Family::applySchedule(Seconds key, const ItemEdit& edit)
{
    require(hasAllDetached, "A change to all occurrences needs all of the detached ones");
    const Seconds startKey = master.timing.wallStart();
    // The edit was made to the occurrence at `key`, not to the first one, so it is applied to the
    // master's timing as it falls at `key`.
    const Timing timing = edit.appliedTo({.timing = master.timing.startingAt(key)}).timing;
    const Seconds newKey = timing.wallStart();
    if (edit.after.timing == edit.before.timing && edit.after.rules == edit.before.rules)
        return key;

    // The rules were removed: the edited occurrence becomes a single item and all others go. Its
    // offset is now 0, which the lineage makes up for.
    if (edit.after.rules.empty() && !edit.before.rules.empty()) {
        master.timing = timing;
        master.lineage += key - startKey;
        master.rules.clear();
        master.addedKeys.clear();
        master.excludedKeys.clear();
        detached.clear();
        return newKey;
    }

    const Seconds shift = newKey - key;
    // The start moves by the same distance as the edited occurrence: 10:00 put off to 11:30 moves
    // it by 5400 seconds.
    master.timing = timing.startingAt(startKey + shift);
    master.rules = movedRules(std::move(master.rules), edit, key, newKey);
    for (Seconds& added : master.addedKeys)
        added += shift;

    // Taken out before the series is built, so that it still yields the occurrences to which the
    // exclusions are to move.
    const auto excluded = std::exchange(master.excludedKeys, {});
    const Series series(master);
    // When a series at the ends of months moves from 31 to 30 January, an excluded 28 February
    // would land on the 27th, where nothing occurs; it snaps back to the 28th.
    const bool snaps = dayOf(key) != dayOf(newKey) && std::ranges::any_of(master.rules, hasUnevenPeriods);
    const auto moved = [&](Seconds old) { return snaps ? nearestKey(series, old + shift) : old + shift; };
    for (const Seconds old : excluded)
        insertKey(master.excludedKeys, moved(old));
    for (ItemRecord& occurrence : detached)
        occurrence.recurrenceKey = moved(occurrence.recurrenceKey.value_or(startKey));

    // Only an end that the user chose takes detached occurrences away; moving the series never does.
    if (edit.after.rules != edit.before.rules)
        std::erase_if(detached,
                      [&](const ItemRecord& other) { return series.endsBefore(other.recurrenceKey.value_or(0)); });
    return newKey;
}

} // namespace tallix
