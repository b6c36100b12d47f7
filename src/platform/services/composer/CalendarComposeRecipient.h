#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/tallix/objects/ZvIdentityProtocol.h"

namespace services {

/// One addressee of a recipient field or of a contacts search. The composer library offers the class as
/// `CalendarComposeRecipientClass<CalendarComposeRecipient, ContactProperty, std::string>()`.
class CalendarComposeRecipient : public Object {
public:
    /// The comment of an e-mail address becomes the name.
    CalendarComposeRecipient(ContactProperty property, std::string address);

    ContactProperty property() const { return _property; }
    const std::string& address() const { return _address; }
    /// The attendee name, else the name from the contact or the comment, else the address.
    virtual std::string displayString() const;

    /// The contact and the entry that the address was taken from; `kNoPersonID` and `kNoEntryID` for a typed one.
    std::int32_t recordID() const { return _recordID; }
    std::int32_t identifier() const { return _identifier; }
    void setRecord(const Contact& contact, std::int32_t identifier);
    /// What the contact calls the address, such as "work".
    const std::optional<std::string>& label() const { return _label; }

    const std::optional<std::string>& attendeeName() const { return _attendeeName; }
    void setAttendeeName(std::optional<std::string> name) { _attendeeName = std::move(name); }
    /// The attendee or the sharee that the recipient stands for: `as<ZvParticipant>(recipient->participant())`.
    const Ref<ZvIdentityProtocol>& participant() const { return _participant; }
    void setParticipant(const Ref<ZvIdentityProtocol>& participant) { _participant = participant; }

    /// Addresses compare without regard to case.
    bool hasSameAddress(const CalendarComposeRecipient& other) const;

private:
    const ContactProperty _property;
    std::string _address;
    std::string _name;
    std::int32_t _recordID = kNoPersonID;
    std::int32_t _identifier = kNoEntryID;
    std::optional<std::string> _label;
    std::optional<std::string> _attendeeName;
    Ref<ZvIdentityProtocol> _participant;
};

using ComposeRecipients = std::vector<Ref<CalendarComposeRecipient>>;

} // namespace services
