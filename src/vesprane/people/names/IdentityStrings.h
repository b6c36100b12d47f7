#pragma once

#include "platform/tallix/Types.h"
#include "platform/tallix/objects/ZvIdentityProtocol.h"
#include "vesprane/people/names/NameDecomposition.h"

// How the people of the event store are named, and found among the contacts. Every out parameter may be null; an
// identifier that is not found is `kNoPersonID` or `kNoEntryID`.
namespace vesprane {

/// The name of the identity's contact, else its own name, else, if wanted, its e-mail address; nothing for null.
/// The record is that of the linked card whose name is shown.
std::optional<std::string> DisplayStringForIdentity(const Ref<ZvIdentityProtocol>& identity, bool useEmailFallback,
                                                    std::int32_t* recordID = nullptr, std::int32_t* emailID = nullptr);

/// The same. The parts are given only when the identity's own name is used, and asking for the department also puts
/// it into the text.
std::optional<std::string> DisplayStringForIdentityWithDecomposedName(const Ref<ZvIdentityProtocol>& identity,
                                                                      bool useEmailFallback, std::int32_t* recordID,
                                                                      std::int32_t* emailID, bool honorsNameOrder,
                                                                      std::optional<std::string>* firstName = nullptr,
                                                                      std::optional<std::string>* lastName = nullptr,
                                                                      std::optional<std::string>* department = nullptr);

/// The identity's own name, unless it has no letter or digit: such a name says no more than none.
std::optional<std::string> MeaningfulNameForIdentity(const ZvIdentityProtocol& identity);

/// The very card that has the identity's e-mail address, or else its link.
std::int32_t KinfileIDForIdentity(const Ref<ZvIdentityProtocol>& identity, std::int32_t* emailID = nullptr);

std::optional<std::string> displayName(const Ref<ZvParticipant>& participant);

/// Always first name first.
std::optional<std::string> displayNameWithDecomposedFirstNameLastNameDepartment(const Ref<ZvParticipant>& participant,
                                                                                std::optional<std::string>* firstName,
                                                                                std::optional<std::string>* lastName,
                                                                                std::optional<std::string>* department);

} // namespace vesprane
