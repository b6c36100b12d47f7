/*
 * Picks the participants worth listing for an event, sorts them, and returns them as objects or as
 * names. Both public sorts go through the same list of sorting keys, so their order agrees, and
 * `isListed` is the one filter behind them and behind `hasHumanInviteesToDisplay`. The last
 * function decides separately whether replies may be seen.
 */
#include "vesprane/people/names/AttendeeSorting.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {
namespace {

bool isListed(const Ref<ZvParticipant>& participant, const Ref<ZvEvent>& event)
{
    // Without an event there is no organizer to compare with, so nobody is left out on that
    // account.
    if (!participant || (event && participant->isEqualToParticipant(event->organizer())))
        return false;
    const ParticipantType type = participant->participantType();
    if (type == ParticipantType::Room || type == ParticipantType::Resource)
        return false;
    // Someone with neither a meaningful name nor an address would give an empty row.
    return MeaningfulNameForIdentity(*participant) || !participant->emailAddress().empty();
}

} // namespace

std::vector<Ref<ZvParticipantForSorting>>
_sortedZvParticipantsForSortingIgnoringNonHumans(const Ref<ZvEvent>& event,
                                                 const std::vector<Ref<ZvParticipant>>& participants)
{
    std::vector<Ref<ZvParticipantForSorting>> keys;
    for (const auto& participant : participants) {
        if (isListed(participant, event))
            keys.push_back(make<ZvParticipantForSorting>(participant));
    }
    // Stable, so participants that compare as equal keep the order they came in. Duplicates are
    // not removed.
    std::ranges::stable_sort(keys, [](const auto& a, const auto& b) { return a->compare(b) < 0; });
    return keys;
}

std::vector<Ref<ZvParticipant>> sortZvParticipantsIgnoringNonHumans(const Ref<ZvEvent>& event,
                                                                    const std::vector<Ref<ZvParticipant>>& participants)
{
    std::vector<Ref<ZvParticipant>> sorted;
    for (const auto& key : _sortedZvParticipantsForSortingIgnoringNonHumans(event, participants))
        sorted.push_back(key->participant());
    return sorted;
}

std::vector<std::string>
sortedZvParticipantsDisplayStringsIgnoringNonHumans(const Ref<ZvEvent>& event,
                                                    const std::vector<Ref<ZvParticipant>>& participants)
{
    std::vector<std::string> names;
    for (const auto& key : _sortedZvParticipantsForSortingIgnoringNonHumans(event, participants)) {
        // A key without a name is logged and skipped, so three participants may give two names.
        // Don't match this list by index with the sorted participants.
        if (key->displayName())
            names.push_back(*key->displayName());
        else
            logToConsole("Unable to get display name for participant %@", key->participant());
    }
    return names;
}

bool hasHumanInviteesToDisplay(const Ref<ZvEvent>& event)
{
    // Stops at the first match and sorts nothing. An event with only its organizer and a room
    // gives false, as does a null event.
    return event &&
           std::ranges::any_of(event->attendees(), [&](const auto& attendee) { return isListed(attendee, event); });
}

bool CanSeeAttendeeStatuses(const Ref<ZvEvent>& event)
{
    if (!event || !event->calendar())
        return false;
    const auto organizer = event->organizer();
    const ZvSourceConstraints constraints = event->constraints();
    // An event without an organizer falls under the rule for invitees.
    return organizer && organizer->isCurrentUser() ? constraints.organizerCanSeeAttendeeStatuses
                                                   : constraints.inviteesCanSeeAttendeeStatuses;
}

} // namespace vesprane
