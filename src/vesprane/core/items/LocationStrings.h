#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/tallix/objects/ZvStructuredLocation.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The identifier that ties a place to a contact's address and carries its name, "Ada’s Home". Empty for a contact
/// without a name.
std::string LocationKinfileEntityIDForRecordAndUnlocalizedLabel(const Contact& record,
                                                                const std::optional<std::string>& label);

/// The same for one of the contact's postal addresses; empty when it has none.
std::string LocationKinfileEntityIDForRecordAndMultiValueIdentifier(const Contact& record, std::int32_t identifier);

/// The name inside a place's identifier; empty for a place that is not a contact's address.
std::string humanReadableContactString(const Ref<ZvStructuredLocation>& location);

/// "33°30′0″ S, 151°12′0″ E"
std::string UserFriendlyStringForGxLocation(const std::optional<GeoLocation>& location);
std::string CreateCoordinateComponentString(const GeoLocation& coordinate, bool latitude);

} // namespace vesprane
