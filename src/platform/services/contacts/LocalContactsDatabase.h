#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/contacts/ContactsDatabase.h"

#include <atomic>

namespace services {

/// Keeps the contacts in one file of the user's data folder, which all of the user's processes share.
class LocalContactsDatabase final : public ContactsDatabase {
public:
    LocalContactsDatabase();

    const std::string& path() const { return _path; }

    /// Granted, unless a host that asks the user says otherwise.
    AuthorizationStatus authorizationStatus() const override { return _authorizationStatus; }
    void setAuthorizationStatus(AuthorizationStatus status) { _authorizationStatus = status; }

private:
    ContactsRecords loadRecords() const override;
    [[nodiscard]] std::optional<Error> changeRecords(const Change& change) override;

    const std::string _path;
    std::atomic<AuthorizationStatus> _authorizationStatus = AuthorizationStatus::Authorized;
    /// The announcements of this object's own changes that have yet to come back to it.
    std::atomic<int> _expectedEchoes = 0;
    Subscription _changeObservation;
};

} // namespace services
