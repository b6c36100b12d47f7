#pragma once

#include "platform/tallix/objects/ZvIdentityProtocol.h"

namespace tallix {

class ZvKinfile;

enum class ParticipantType { Unknown = 0, Person = 1, Room = 2, Resource = 3, Group = 4 };

struct ParticipantRecord {
    std::optional<std::string> name;
    std::string emailAddress;
    /// The link by which the account knows the participant; a "mailto:" link to the e-mail address when left empty.
    std::string address;
    ParticipantStatus status = ParticipantStatus::Unknown;
    ParticipantType type = ParticipantType::Person;
    bool isCurrentUser = false;

    bool operator==(const ParticipantRecord&) const = default;
};

/// Someone, or something, that takes part in an event. Immutable.
class ZvParticipant : public Object, public ZvIdentityProtocol {
public:
    explicit ZvParticipant(ParticipantRecord record);

    /// The identifier of the contact that a participant's link names, or `kNoPersonID`.
    static std::int32_t findHtPersonByURLInKinfile(const Url& url, const Ref<ZvKinfile>& kinfile);

    std::optional<std::string> name() const override { return _record.name; }
    std::string emailAddress() const override { return _record.emailAddress; }
    std::optional<Url> URL() const override { return Url::parse(_record.address); }
    const std::string& address() const { return _record.address; }
    ParticipantStatus participantStatus() const { return _record.status; }
    ParticipantType participantType() const { return _record.type; }
    bool isCurrentUser() const { return _record.isCurrentUser; }
    const ParticipantRecord& record() const { return _record; }

    /// The same person, in whatever role: by address, or by name for two without one. False for null.
    bool isEqualToParticipant(const Ref<ZvParticipant>& other) const;

    std::string description() const override;

private:
    const ParticipantRecord _record;
};

/// A participant who is invited.
class ZvAttendee final : public ZvParticipant {
public:
    using ZvParticipant::ZvParticipant;

    static Ref<ZvAttendee> attendeeWithNameEmailAddressAddress(std::optional<std::string> name,
                                                               std::string emailAddress, std::string address);
};

/// The participant who invites.
class ZvOrganizer final : public ZvParticipant {
public:
    using ZvParticipant::ZvParticipant;
    ZvOrganizer(std::optional<std::string> name, std::string emailAddress, std::string address, bool isCurrentUser);
};

} // namespace tallix
