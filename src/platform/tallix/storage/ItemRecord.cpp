/*
 * Holds the logic of item records: making blank ones, keeping the user's own answer apart from the
 * attendee list, and merging an edit into a record that may have changed since. Content fields
 * merge one by one, while timing has rules of its own.
 */
#include "platform/tallix/storage/ItemRecord.h"

#include "platform/foundation/Environment.h"

#include <algorithm>

namespace tallix {

namespace {

/// Start and end are fields of their own only while everyone means the same clock by them.
Timing mergedTiming(const Timing& before, const Timing& after, Timing target)
{
    if (after == before)
        return target;
    // With differing clocks a start from one side and an end from the other would not fit
    // together, so the edit's timing replaces the whole. Otherwise, a stored start moved from 9 to
    // 8 and an edited end moved from 10 to 11 give 8 to 11.
    if (!after.hasSameClockAs(before) || !target.hasSameClockAs(before))
        return after;
    if (after.start != before.start) {
        target.start = after.start;
        target.gapShift = after.gapShift;
    }
    if (after.end != before.end)
        target.end = after.end;
    return target;
}

} // namespace

ItemRecord ItemRecord::blank(EntityType type)
{
    ItemRecord record{.type = type, .uid = makeUuid()};
    record.lineage = stableHash(record.uid);
    return record;
}

bool ItemRecord::isInvitation() const
{
    return organizer && !organizer->isCurrentUser && std::ranges::any_of(attendees, &ParticipantRecord::isCurrentUser);
}

ZvObjectID ItemRecord::objectID() const
{
    return {type == EntityType::Event ? ObjectEntityType::Event : ObjectEntityType::Reminder, rowID};
}

void ItemRecord::setAttendees(std::vector<ParticipantRecord> participants)
{
    attendees = std::move(participants);
    for (ParticipantRecord& attendee : attendees) {
        // The answer moves to `participation`, its one home; `attendeesWithStatuses` puts it back
        // into a copy.
        if (attendee.isCurrentUser)
            participation = std::exchange(attendee.status, ParticipantStatus::Unknown);
    }
}

std::vector<ParticipantRecord> ItemRecord::attendeesWithStatuses() const
{
    std::vector<ParticipantRecord> all = attendees;
    for (ParticipantRecord& attendee : all) {
        if (attendee.isCurrentUser)
            attendee.status = participation;
    }
    return all;
}

ItemRecord ItemEdit::appliedTo(ItemRecord target) const
{
    const auto take = [&](auto field) {
        if (after.*field != before.*field)
            target.*field = after.*field;
    };
    forEachContentField(take);
    take(&ItemRecord::rules);
    target.timing = mergedTiming(before.timing, after.timing, std::move(target.timing));
    return target;
}

std::int64_t stableHash(std::string_view text)
{
    // FNV-1a
    std::uint64_t hash = 0xCBF29CE484222325;
    // The cast keeps bytes above 127 from being sign-extended where `char` is signed, which would
    // change the hash.
    for (const char byte : text)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    // Leaves 62 bits, so the signed result is never negative.
    return static_cast<std::int64_t>(hash >> 2);
}

} // namespace tallix
