#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A participant's place in a list. All that a comparison needs is looked up once, when the key is made.
class ZvParticipantForSorting final : public Object {
public:
    explicit ZvParticipantForSorting(const Ref<ZvParticipant>& participant);

    const Ref<ZvParticipant>& participant() const { return _participant; }
    /// Whether the shown name is a single word, as an address is.
    bool isEmail() const { return _isEmail; }
    const std::optional<std::string>& displayName() const { return _cachedDisplayName; }
    const std::optional<std::string>& firstName() const { return _firstName; }
    const std::optional<std::string>& lastName() const { return _lastName; }

    /// -1, 0 or 1: full names in the order of the user's contacts, and then addresses.
    int compare(const Ref<ZvParticipantForSorting>& other) const;

    std::string description() const override;

private:
    const Ref<ZvParticipant> _participant;
    bool _isEmail = false;
    std::optional<std::string> _firstName;
    std::optional<std::string> _lastName;
    std::optional<std::string> _cachedDisplayName;
    ContactNameOrder _sortOrder = ContactNameOrder::LastNameFirst;
};

} // namespace vesprane
