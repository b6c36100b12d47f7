/*
 * Answers questions about the contacts from an immutable snapshot and sends each change to the
 * subclass that stores the records. The snapshot is built on first use from `loadRecords()`, kept
 * under `_mutex`, and dropped by `recordsDidChange()`, so the next question loads the records
 * again. Changes run through `_change()`, which calls `changeRecords()` and, if that succeeds,
 * drops the snapshot and posts the notification. Query results are copies, so they stay valid when
 * the snapshot goes.
 */
#include "platform/services/contacts/ContactsDatabase.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/WordSearch.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/LocalContactsDatabase.h"

#include <unordered_map>

namespace services {
namespace {

constexpr int kNoSuchContactErrorCode = 1;

/// Hands the database to the event store, once for each environment.
struct KinfileHandOver {
    KinfileHandOver()
    {
        // The provider calls `open()` each time it runs, so it follows a later `setShared()` or a
        // change of authorization without being registered again.
        ZvSetSharedKinfileProvider([] { return Ref<ZvKinfile>(ContactsDatabase::open()); });
    }
};

void handOverToEventStore()
{
    Environment::current().shared<KinfileHandOver>();
}

[[nodiscard]] Error noSuchContact()
{
    return {"ContactsErrorDomain", kNoSuchContactErrorCode, localized("NO_SUCH_CONTACT", kServicesTable)};
}

std::string addressKey(std::string_view address)
{
    // The index and the lookup must both build their keys here; otherwise a difference in case or
    // outer spaces would hide a match.
    return lowercased(trimmed(address));
}

template <class T>
void numberEntries(std::vector<ContactEntry<T>>& entries)
{
    for (ContactEntry<T>& entry : entries) {
        // Each new number is one above the largest so far, including those just given: identifiers
        // -1, 4, -1 become 5, 4, 6. A list of new entries starts at 0, because `kNoEntryID` is -1.
        if (entry.identifier == kNoEntryID)
            entry.identifier = std::ranges::max(entries, {}, &ContactEntry<T>::identifier).identifier + 1;
    }
}

std::string searchKey(const Contact& contact)
{
    // The organization is added apart from the name, so that a person is also found by it. The
    // result has to come from `WordSearch::key`, since `WordSearch::matches` is run on it.
    std::string text = contact.compositeName() + " " + contact.organizationName;
    for (const auto& address : contact.emailAddresses)
        text += " " + address.value;
    return WordSearch::key(text);
}

} // namespace

/// The records at one moment, with what makes looking things up in them quick.
struct ContactsDatabase::Snapshot {
    // The pointer leads into the `records` map of the same snapshot, so a listing must not outlive
    // it.
    struct Listing {
        const Contact* contact;
        std::string sortName;
        std::string searchKey;
    };

    explicit Snapshot(ContactsRecords loaded) : records(std::move(loaded))
    {
        // The map runs by ascending record ID, and `try_emplace` keeps the first card for an
        // address: if cards 3 and 8 share one, it leads to card 3.
        for (const auto& [recordID, contact] : records.contacts) {
            listings.push_back({&contact, contact.compositeName(records.sortOrder), searchKey(contact)});
            for (const auto& address : contact.emailAddresses)
                byEmailAddress.try_emplace(addressKey(address.value), &contact, address.identifier);
        }
        // The sort is stable, so cards with equal names stay in order of record ID.
        std::ranges::stable_sort(listings, [](const Listing& a, const Listing& b) {
            return localizedCaseInsensitiveCompare(a.sortName, b.sortName) < 0;
        });
    }

    // Constant, because the listings and the address index point into it; it must also be declared
    // before them to be there when they are filled.
    const ContactsRecords records;
    std::vector<Listing> listings;
    std::unordered_map<std::string, std::pair<const Contact*, std::int32_t>> byEmailAddress;
};

Ref<ContactsDatabase> ContactsDatabase::shared()
{
    handOverToEventStore();
    return ServiceSlot<ContactsDatabase>::get<LocalContactsDatabase>();
}

void ContactsDatabase::setShared(const Ref<ContactsDatabase>& database)
{
    handOverToEventStore();
    // The slot is filled before the notification goes out, so an observer that asks for the shared
    // database gets the new one.
    ServiceSlot<ContactsDatabase>::set(database);
    NotificationCenter::defaultCenter().post(ZvSharedKinfileDidChangeNotification);
}

Ref<ContactsDatabase> ContactsDatabase::open()
{
    const Ref<ContactsDatabase> database = shared();
    const AuthorizationStatus status = database->authorizationStatus();
    // Only these two states yield null; with any other status the caller gets the database.
    return status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied ? nullptr : database;
}

ContactNameOrder ContactsDatabase::compositeNameFormat() const
{
    return _snapshot()->records.nameOrder;
}

ContactNameOrder ContactsDatabase::sortOrder() const
{
    return _snapshot()->records.sortOrder;
}

std::vector<Contact> ContactsDatabase::allContacts() const
{
    // An empty text has no word that a contact could fail to match, so every listing comes back,
    // already sorted.
    return contactsMatchingText("");
}

std::optional<Contact> ContactsDatabase::contactWithRecordID(std::int32_t recordID) const
{
    const auto snapshot = _snapshot();
    const auto found = snapshot->records.contacts.find(recordID);
    return found == snapshot->records.contacts.end() ? std::nullopt : std::optional(found->second);
}

std::optional<ContactMatch> ContactsDatabase::contactMatchingEmailAddress(const std::string& address) const
{
    const auto snapshot = _snapshot();
    const auto found = snapshot->byEmailAddress.find(addressKey(address));
    // A blank address has an empty key. Without this check it would match a card that has a blank
    // address entry.
    if (found == snapshot->byEmailAddress.end() || found->first.empty())
        return std::nullopt;
    const auto [contact, entryID] = found->second;
    return ContactMatch{*contact, entryID};
}

std::vector<Contact> ContactsDatabase::contactsMatchingText(std::string_view text) const
{
    const auto snapshot = _snapshot();
    const WordSearch search(text);
    std::vector<Contact> matches;
    for (const Snapshot::Listing& listing : snapshot->listings) {
        if (search.matches(listing.searchKey))
            matches.push_back(*listing.contact);
    }
    return matches;
}

std::vector<Contact> ContactsDatabase::linkedContacts(const Contact& contact) const
{
    // An empty link identifier means unlinked; comparing it would join all unlinked cards into one
    // person.
    if (contact.linkIdentifier.empty())
        return {contact};

    const auto snapshot = _snapshot();
    std::vector<Contact> linked;
    for (const auto& [recordID, other] : snapshot->records.contacts) {
        if (other.linkIdentifier == contact.linkIdentifier)
            linked.push_back(other);
    }
    // The given card is missing from the stored ones if it is unsaved or its link was changed
    // since; it then goes last. Otherwise the result holds the stored version, not the one passed
    // in.
    if (std::ranges::count(linked, contact.recordID, &Contact::recordID) == 0)
        linked.push_back(contact);
    return linked;
}

Contact ContactsDatabase::preferredLinkedContactForName(const Contact& contact) const
{
    const std::vector<Contact> linked = linkedContacts(contact);
    // If several linked cards are marked, the one with the lowest record ID wins; if none is, the
    // card passed in serves.
    const auto preferred = std::ranges::find_if(linked, &Contact::isPreferredForName);
    return preferred == linked.end() ? contact : *preferred;
}

std::optional<Contact> ContactsDatabase::ownCard() const
{
    // `removeContact()` leaves the own card's ID in place, so the ID may name a card that is gone;
    // the lookup then finds nothing.
    return contactWithRecordID(_snapshot()->records.ownCardID);
}

bool ContactsDatabase::isOwnCard(const Contact& contact) const
{
    const auto card = ownCard();
    return card && std::ranges::count(linkedContacts(*card), contact.recordID, &Contact::recordID) > 0;
}

std::optional<Error> ContactsDatabase::saveContact(Contact& contact)
{
    // The work is done on a copy, so a failed save leaves the caller's contact without new
    // identifiers.
    Contact saved = contact;
    numberEntries(saved.emailAddresses);
    numberEntries(saved.phoneNumbers);
    numberEntries(saved.postalAddresses);

    auto error = _change([&saved](ContactsRecords& records) {
        // The ID is taken inside the change, from the records as stored at that moment, not from a
        // snapshot that may be out of date.
        if (saved.recordID < 0)
            saved.recordID = records.nextRecordID;
        // Keeps the next ID above every ID in use: with 5 as the next, a new card gets 5 and
        // leaves 6, while saving a card numbered 12 leaves 13.
        records.nextRecordID = std::max(records.nextRecordID, saved.recordID + 1);
        records.contacts[saved.recordID] = saved;
    });
    if (!error)
        contact = std::move(saved);
    return error;
}

std::optional<Error> ContactsDatabase::removeContact(std::int32_t recordID)
{
    // Removing an unknown ID succeeds and still posts the notification. The next ID is not
    // lowered, so a removed card's number is not given out again.
    return _change([recordID](ContactsRecords& records) { records.contacts.erase(recordID); });
}

std::optional<Error> ContactsDatabase::setOwnCard(std::int32_t recordID)
{
    // `kNoPersonID` is let through because it clears the own card.
    if (recordID != kNoPersonID && !contactWithRecordID(recordID))
        return noSuchContact();
    return _change([recordID](ContactsRecords& records) { records.ownCardID = recordID; });
}

std::optional<Error> ContactsDatabase::setNameOrders(ContactNameOrder compositeNameFormat, ContactNameOrder sortOrder)
{
    // Both orders go into one change, so there is one store and one notification. The listings are
    // sorted anew with the next snapshot.
    return _change([=](ContactsRecords& records) {
        records.nameOrder = compositeNameFormat;
        records.sortOrder = sortOrder;
    });
}

std::int32_t ContactsDatabase::personIDForEmailAddress(const std::string& address) const
{
    const auto match = contactMatchingEmailAddress(address);
    return match ? match->contact.recordID : kNoPersonID;
}

std::int32_t ContactsDatabase::personIDForURL(const Url& url) const
{
    const auto snapshot = _snapshot();
    // External identifiers are compared exactly and come before the address of a mailto link.
    for (const auto& [recordID, contact] : snapshot->records.contacts) {
        if (std::ranges::count(contact.externalIdentifiers, url.absoluteString()) > 0)
            return recordID;
    }
    return url.hasScheme("mailto") ? personIDForEmailAddress(url.path()) : kNoPersonID;
}

void ContactsDatabase::recordsDidChange()
{
    {
        // The lock ends before the notification is posted: an observer that queries the database
        // at once takes the same mutex, which is not recursive.
        const std::lock_guard lock(_mutex);
        _cachedSnapshot = nullptr;
    }
    NotificationCenter::defaultCenter().post(ZvSharedKinfileDidChangeNotification);
}

std::shared_ptr<const ContactsDatabase::Snapshot> ContactsDatabase::_snapshot() const
{
    // The lock is held while loading, so threads that ask together share one load. `loadRecords()`
    // must therefore not call a query of this object, or it would deadlock.
    const std::lock_guard lock(_mutex);
    if (!_cachedSnapshot)
        _cachedSnapshot = std::make_shared<const Snapshot>(loadRecords());
    return _cachedSnapshot;
}

std::optional<Error> ContactsDatabase::_change(const Change& change)
{
    auto error = changeRecords(change);
    // After a failure the stored records count as unchanged, so the snapshot stays and nothing is
    // posted.
    if (!error)
        recordsDidChange();
    return error;
}

void performWithContacts(const std::function<void(const Ref<ContactsDatabase>&)>& work)
{
    handOverToEventStore();
    ZvPerformBlockOnSharedKinfile([&work](const Ref<ZvKinfile>& kinfile) { work(as<ContactsDatabase>(kinfile)); });
}

} // namespace services
