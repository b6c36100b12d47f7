/*
 * Builds participants from records whose address and e-mail address are completed from each other,
 * and uses both to compare people and to find their contacts.
 */
#include "platform/tallix/objects/ZvParticipant.h"

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Kinfile.h"

namespace tallix {

namespace {

constexpr std::string_view kMailScheme = "mailto:";

/// Either address follows from the other.
ParticipantRecord completed(ParticipantRecord record)
{
    if (record.address.empty() && !record.emailAddress.empty())
        record.address = std::string(kMailScheme) + addingPercentEscapes(record.emailAddress);
    // The scheme matches in any case: "MAILTO:a%2Bb" gives "a+b". Text that cannot be unescaped is
    // kept as it stands, and other links leave the e-mail address empty.
    if (record.emailAddress.empty() && equalsIgnoringCase(record.address.substr(0, kMailScheme.size()), kMailScheme)) {
        const std::string escaped = record.address.substr(kMailScheme.size());
        record.emailAddress = removingPercentEscapes(escaped).value_or(escaped);
    }
    return record;
}

} // namespace

// The record is const, so it must be completed here, before it is stored.
ZvParticipant::ZvParticipant(ParticipantRecord record) : _record(completed(std::move(record))) {}

std::int32_t ZvParticipant::findHtPersonByURLInKinfile(const Url& url, const Ref<ZvKinfile>& kinfile)
{
    if (!kinfile)
        return kNoPersonID;
    // Borrows the completion to extract the e-mail address from a mail link; any link that yields
    // none is looked up as a URL.
    const std::string emailAddress = completed({.address = url.absoluteString()}).emailAddress;
    return emailAddress.empty() ? kinfile->personIDForURL(url) : kinfile->personIDForEmailAddress(emailAddress);
}

bool ZvParticipant::isEqualToParticipant(const Ref<ZvParticipant>& other) const
{
    if (!other)
        return false;
    // Two participants with neither address nor name are equal here, since two absent names
    // compare equal.
    if (address().empty() && other->address().empty())
        return name() == other->name();
    // The e-mail address also matches a person known by a mail link in one record and another kind
    // of link in the other. Empty ones are excluded, or all people without one would match.
    return equalsIgnoringCase(address(), other->address()) ||
           (!emailAddress().empty() && equalsIgnoringCase(emailAddress(), other->emailAddress()));
}

std::string ZvParticipant::description() const
{
    return format("<%@: %@ %@>", className(), name(), address());
}

Ref<ZvAttendee> ZvAttendee::attendeeWithNameEmailAddressAddress(std::optional<std::string> name,
                                                                std::string emailAddress, std::string address)
{
    return make<ZvAttendee>(
        ParticipantRecord{std::move(name), std::move(emailAddress), std::move(address), ParticipantStatus::Pending});
}

// An organizer counts as having accepted, whereas attendees made by the function above start as
// pending.
ZvOrganizer::ZvOrganizer(std::optional<std::string> name, std::string emailAddress, std::string address,
                         bool isCurrentUser)
    : ZvParticipant({std::move(name), std::move(emailAddress), std::move(address), ParticipantStatus::Accepted,
                     ParticipantType::Person, isCurrentUser})
{
}

} // namespace tallix
