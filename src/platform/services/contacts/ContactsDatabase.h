#pragma once

#include "platform/foundation/Error.h"
#include "platform/services/contacts/Contact.h"
#include "platform/tallix/Kinfile.h"

#include <mutex>

namespace services {

/// Everything that a contacts database stores.
struct ContactsRecords {
    std::map<std::int32_t, Contact> contacts;
    std::int32_t ownCardID = kNoPersonID;
    std::int32_t nextRecordID = 1;
    ContactNameOrder nameOrder = ContactNameOrder::FirstNameFirst;
    ContactNameOrder sortOrder = ContactNameOrder::LastNameFirst;
};

/// A contact, and the entry by which it was found.
struct ContactMatch {
    Contact contact;
    std::int32_t entryID = kNoEntryID;
};

/// The user's contacts: the host's, or else a `LocalContactsDatabase`. A subclass only loads and stores the records.
/// A change is stored at once or not at all, and posts `ZvSharedKinfileDidChangeNotification`. Usable from any thread.
class ContactsDatabase : public ZvKinfile {
public:
    using Change = std::function<void(ContactsRecords&)>;

    /// The database whatever its authorization; from here on it is also the event store's shared handle.
    static Ref<ContactsDatabase> shared();
    static void setShared(const Ref<ContactsDatabase>& database);

    /// The database, or null when access to it is restricted or denied.
    static Ref<ContactsDatabase> open();

    virtual AuthorizationStatus authorizationStatus() const { return AuthorizationStatus::Authorized; }

    ContactNameOrder compositeNameFormat() const;
    ContactNameOrder sortOrder() const;
    std::string compositeName(const Contact& contact) const { return contact.compositeName(compositeNameFormat()); }

    /// In the user's sort order.
    std::vector<Contact> allContacts() const;
    std::optional<Contact> contactWithRecordID(std::int32_t recordID) const;

    /// Addresses compare without regard to case; of several contacts the oldest wins.
    std::optional<ContactMatch> contactMatchingEmailAddress(const std::string& address) const;

    /// The contacts, in the user's sort order, in which each word of the text begins a name or an e-mail address.
    std::vector<Contact> contactsMatchingText(std::string_view text) const;

    /// All cards of the same person, oldest first, this one among them.
    std::vector<Contact> linkedContacts(const Contact& contact) const;
    Contact preferredLinkedContactForName(const Contact& contact) const;

    std::optional<Contact> ownCard() const;
    /// Whether it is the user's own card or one linked to it.
    bool isOwnCard(const Contact& contact) const;

    /// Adds the contact or replaces the one with its record ID, and fills in the identifiers that it lacks.
    [[nodiscard]] std::optional<Error> saveContact(Contact& contact);
    [[nodiscard]] std::optional<Error> removeContact(std::int32_t recordID);
    [[nodiscard]] std::optional<Error> setOwnCard(std::int32_t recordID);
    [[nodiscard]] std::optional<Error> setNameOrders(ContactNameOrder compositeNameFormat, ContactNameOrder sortOrder);

    std::int32_t personIDForEmailAddress(const std::string& address) const override;
    std::int32_t personIDForURL(const Url& url) const override;

protected:
    virtual ContactsRecords loadRecords() const = 0;

    /// Applies the change to the stored records, as they are now, and stores them.
    [[nodiscard]] virtual std::optional<Error> changeRecords(const Change& change) = 0;

    /// A subclass calls this when the stored records were changed from outside.
    void recordsDidChange();

private:
    struct Snapshot;

    std::shared_ptr<const Snapshot> _snapshot() const;
    [[nodiscard]] std::optional<Error> _change(const Change& change);

    mutable std::mutex _mutex;
    mutable std::shared_ptr<const Snapshot> _cachedSnapshot;
};

/// `ZvPerformBlockOnSharedKinfile` for the screens: the work gets the whole database, or null without access to it.
void performWithContacts(const std::function<void(const Ref<ContactsDatabase>&)>& work);

} // namespace services
