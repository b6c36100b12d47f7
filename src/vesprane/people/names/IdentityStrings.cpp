/*
 * Turns an identity of the event store into the text shown for it, and finds its card among the
 * contacts. A name is sought in steps: the card that matches the e-mail address, then the
 * identity's own name, then the address itself if the caller wants it. The shorter entry points
 * hand their choices to DisplayStringForIdentityWithDecomposedName, which does the work. Contacts
 * are reached inside callbacks that check for a missing database, so results are held in locals
 * that start out as "not found".
 */
#include "vesprane/people/names/IdentityStrings.h"

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/tallix/objects/ZvParticipant.h"

namespace vesprane {
namespace {

// T is deduced from the pointer alone, so a value of another type is converted to what the
// caller's variable holds.
template <class T>
void report(T* out, const std::type_identity_t<T>& value)
{
    if (out)
        *out = value;
}

// Text without an "@" counts as no address at all: it is neither looked up among the contacts nor
// shown as the fallback.
std::optional<std::string> usableAddress(const ZvIdentityProtocol& identity)
{
    const std::string address = identity.emailAddress();
    return containsText(address, "@") ? std::optional(address) : std::nullopt;
}

// Writes the identifiers only together with a name. When there is no database, no match or an
// empty composite name, the values that the caller set beforehand stay.
std::optional<std::string> nameOfContact(const std::string& address, std::int32_t* recordID, std::int32_t* emailID)
{
    std::optional<std::string> name;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        const auto match = contacts ? contacts->contactMatchingEmailAddress(address) : std::nullopt;
        if (!match)
            return;
        const Contact shown = contacts->preferredLinkedContactForName(match->contact);
        if (std::string composite = contacts->compositeName(shown); !composite.empty()) {
            name = std::move(composite);
            // The two identifiers can belong to different cards: the record is that of the linked
            // card whose name is shown, the entry that of the match for the address.
            report(recordID, shown.recordID);
            report(emailID, match->entryID);
        }
    });
    return name;
}

// Without a contacts database the answer is first name first.
bool showsLastNameFirst()
{
    bool lastNameFirst = false;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        lastNameFirst = contacts && contacts->compositeNameFormat() == ContactNameOrder::LastNameFirst;
    });
    return lastNameFirst;
}

// A single name part stands alone, and with neither part the result is absent, which lets the
// caller fall back to the undivided name.
std::optional<std::string> composed(const DecomposedName& name)
{
    if (!name.firstName || !name.lastName)
        return name.firstName ? name.firstName : name.lastName;
    return name.department ? format("%@ %@ (%@)", name.firstName, name.lastName, name.department)
                           : format("%@ %@", name.firstName, name.lastName);
}

} // namespace

std::optional<std::string> DisplayStringForIdentity(const Ref<ZvIdentityProtocol>& identity, bool useEmailFallback,
                                                    std::int32_t* recordID, std::int32_t* emailID)
{
    return DisplayStringForIdentityWithDecomposedName(identity, useEmailFallback, recordID, emailID, true);
}

std::optional<std::string> DisplayStringForIdentityWithDecomposedName(const Ref<ZvIdentityProtocol>& identity,
                                                                      bool useEmailFallback, std::int32_t* recordID,
                                                                      std::int32_t* emailID, bool honorsNameOrder,
                                                                      std::optional<std::string>* firstName,
                                                                      std::optional<std::string>* lastName,
                                                                      std::optional<std::string>* department)
{
    // Set before the first return, so that a null identity or a missing contact leaves no old
    // identifier in the caller's variables.
    report(recordID, kNoPersonID);
    report(emailID, kNoEntryID);
    if (!identity)
        return std::nullopt;

    const auto address = usableAddress(*identity);
    // A contact's name ends the search here, and the caller's name parts are not written at all.
    if (auto name = address ? nameOfContact(*address, recordID, emailID) : std::nullopt)
        return name;

    // A row needs something to show.
    const auto ownName = MeaningfulNameForIdentity(*identity);
    if (!ownName)
        return useEmailFallback ? address : std::nullopt;

    DecomposedName parts = DecomposedAttendeeName(*ownName);
    // Whoever does not ask for the department gets a text without it: "Ada Brook (Sales)" is shown
    // as "Ada Brook".
    if (!department)
        parts.department.reset();
    // The swap comes before the parts are reported, so it changes them as well as the text. A
    // caller that needs the true first and last name passes false for honorsNameOrder.
    if (honorsNameOrder && showsLastNameFirst())
        std::swap(parts.firstName, parts.lastName);
    report(firstName, parts.firstName);
    report(lastName, parts.lastName);
    report(department, parts.department);
    // A name such as "(Sales)" leaves no first or last name once the parentheses are cut out, and
    // is then shown as it stands.
    return composed(parts).value_or(*ownName);
}

std::optional<std::string> MeaningfulNameForIdentity(const ZvIdentityProtocol& identity)
{
    auto name = identity.name();
    return name && containsLetterOrDigit(*name) ? name : std::nullopt;
}

std::int32_t KinfileIDForIdentity(const Ref<ZvIdentityProtocol>& identity, std::int32_t* emailID)
{
    report(emailID, kNoEntryID);
    std::int32_t recordID = kNoPersonID;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        if (!contacts || !identity)
            return;
        const auto address = usableAddress(*identity);
        // The link is tried only when there is no usable address or no card has it. A card found
        // by its link leaves the entry at kNoEntryID.
        if (const auto match = address ? contacts->contactMatchingEmailAddress(*address) : std::nullopt) {
            recordID = match->contact.recordID;
            report(emailID, match->entryID);
        } else if (const auto link = identity->URL()) {
            recordID = ZvParticipant::findHtPersonByURLInKinfile(*link, contacts);
        }
    });
    return recordID;
}

std::optional<std::string> displayName(const Ref<ZvParticipant>& participant)
{
    return DisplayStringForIdentity(participant, true);
}

std::optional<std::string> displayNameWithDecomposedFirstNameLastNameDepartment(const Ref<ZvParticipant>& participant,
                                                                                std::optional<std::string>* firstName,
                                                                                std::optional<std::string>* lastName,
                                                                                std::optional<std::string>* department)
{
    return DisplayStringForIdentityWithDecomposedName(participant, true, nullptr, nullptr, false, firstName, lastName,
                                                      department);
}

} // namespace vesprane
