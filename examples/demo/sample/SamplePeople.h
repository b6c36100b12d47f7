#pragma once

#include "platform/tallix/objects/ZvParticipant.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

inline constexpr const char* kSampleUser = "Sam Rivers";

/// The user's own card, with a home and a work address, and those of colleagues, family and friends.
void addSampleContacts();

/// "sam.rivers@example.com"
std::string sampleAddress(const std::string& name);
ParticipantRecord samplePerson(const std::string& name, ParticipantStatus status = ParticipantStatus::Accepted);
/// `kNoPersonID` for someone without a card.
std::int32_t sampleContactID(const std::string& name);

} // namespace demo
