#pragma once

#include "vesprane/people/names/ZvParticipantForSorting.h"

#include <vector>

// Which of an event's participants are listed, and in which order. Its organizer, rooms, resources and entries with
// neither name nor address never are.
namespace vesprane {

std::vector<Ref<ZvParticipant>>
sortZvParticipantsIgnoringNonHumans(const Ref<ZvEvent>& event, const std::vector<Ref<ZvParticipant>>& participants);

std::vector<std::string>
sortedZvParticipantsDisplayStringsIgnoringNonHumans(const Ref<ZvEvent>& event,
                                                    const std::vector<Ref<ZvParticipant>>& participants);

std::vector<Ref<ZvParticipantForSorting>>
_sortedZvParticipantsForSortingIgnoringNonHumans(const Ref<ZvEvent>& event,
                                                 const std::vector<Ref<ZvParticipant>>& participants);

bool hasHumanInviteesToDisplay(const Ref<ZvEvent>& event);

/// Whether the event's account lets the user, as organizer or as invitee, see the others' answers.
bool CanSeeAttendeeStatuses(const Ref<ZvEvent>& event);

} // namespace vesprane
