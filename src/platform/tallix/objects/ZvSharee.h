#pragma once

#include "platform/tallix/objects/ZvIdentityProtocol.h"

namespace tallix {

class ZvKinfile;

/// The numbers are not those of `ParticipantStatus`.
enum class ShareeStatus { Unknown = 0, Accepted = 1, Declined = 2, Pending = 5 };

enum class ShareeAccessLevel { Unknown = 0, ViewOnly = 1, ViewAndEdit = 2 };

struct ShareeRecord {
    std::optional<std::string> name;
    std::string emailAddress;
    std::string externalID;
    ShareeStatus status = ShareeStatus::Unknown;
    ShareeAccessLevel accessLevel = ShareeAccessLevel::Unknown;

    bool operator==(const ShareeRecord&) const = default;
};

/// Someone with whom the user shares a calendar. Changing one changes its calendar.
class ZvSharee final : public Object, public ZvIdentityProtocol {
public:
    explicit ZvSharee(ShareeRecord record) : _record(std::move(record)) {}

    static Ref<ZvSharee> shareeWithEmailAddressName(std::string emailAddress, std::optional<std::string> name);
    static Ref<ZvSharee> shareeWithNameEmailAddressExternalID(std::optional<std::string> name, std::string emailAddress,
                                                              std::string externalID);

    std::optional<std::string> name() const override { return _record.name; }
    std::string emailAddress() const override { return _record.emailAddress; }
    const std::string& externalID() const { return _record.externalID; }

    ShareeStatus shareeStatus() const { return _record.status; }
    void setShareeStatus(ShareeStatus status) { _record.status = status; }
    ShareeAccessLevel shareeAccessLevel() const { return _record.accessLevel; }
    void setShareeAccessLevel(ShareeAccessLevel level) { _record.accessLevel = level; }

    /// True also for a sharee that was never saved.
    bool hasChanges() const { return _committed != _record; }
    const ShareeRecord& record() const { return _record; }

    /// The identifier of the sharee's contact, or `kNoPersonID`.
    std::int32_t HtRecordWithKinfile(const Ref<ZvKinfile>& kinfile) const;

private:
    friend class ZvCalendar;

    ShareeRecord _record;
    std::optional<ShareeRecord> _committed;
};

} // namespace tallix
