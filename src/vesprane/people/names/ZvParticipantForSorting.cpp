/*
 * Makes the key by which a participant is sorted, and compares two such keys. The constructor does
 * the contact lookups and stores the names and the contacts' sort order, so that compare reads
 * nothing but fields. Names from a contact card replace those split from the participant's own
 * name.
 */
#include "vesprane/people/names/ZvParticipantForSorting.h"

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {
namespace {

/// An absent part comes last.
int compareParts(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    // The difference is 1 when only the first is absent, -1 when only the second is, and 0 when
    // both are.
    return a && b ? caseInsensitiveCompare(*a, *b) : b.has_value() - a.has_value();
}

// An empty field on a card has to count as absent; as an empty string it would not be placed last
// by compareParts.
std::optional<std::string> unlessEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

ZvParticipantForSorting::ZvParticipantForSorting(const Ref<ZvParticipant>& participant) : _participant(participant)
{
    std::int32_t recordID = kNoPersonID;
    // Passing false for the name order keeps the parts unswapped, so that _lastName holds the
    // surname whatever order names are shown in.
    _cachedDisplayName = DisplayStringForIdentityWithDecomposedName(participant, true, &recordID, nullptr, false,
                                                                    &_firstName, &_lastName);
    _isEmail = _cachedDisplayName && !containsText(*_cachedDisplayName, " ");

    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        if (!contacts)
            return;
        _sortOrder = contacts->sortOrder();
        // Someone who is shown by the name on their card is also sorted by it.
        if (const auto card = contacts->contactWithRecordID(recordID)) {
            _firstName = unlessEmpty(card->firstName);
            _lastName = unlessEmpty(card->lastName);
        }
    });
}

int ZvParticipantForSorting::compare(const Ref<ZvParticipantForSorting>& other) const
{
    if (_isEmail != other->_isEmail)
        return _isEmail ? 1 : -1;
    if (_isEmail)
        return compareParts(_cachedDisplayName, other->_cachedDisplayName);

    // The order is read from this key alone, so keys in one list must have been made under the
    // same contacts setting.
    const bool byLastName = _sortOrder == ContactNameOrder::LastNameFirst;
    const int lastNames = compareParts(_lastName, other->_lastName);
    const int firstNames = compareParts(_firstName, other->_firstName);
    const int primary = byLastName ? lastNames : firstNames;
    if (primary != 0 || !(byLastName ? _lastName : _firstName))
        return primary;
    // Sorted by last name, "Ada Brook" and "Ben Brook" tie on "Brook", and the first names decide.
    return byLastName ? firstNames : lastNames;
}

std::string ZvParticipantForSorting::description() const
{
    return format("Display Name:%@, isEmail:%d", _cachedDisplayName, _isEmail);
}

} // namespace vesprane
