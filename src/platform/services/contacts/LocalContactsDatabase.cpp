/*
 * Stores all the contacts as one JSON file and keeps the objects that use it in step. A change
 * takes the file lock, reads the file anew, edits the records, replaces the file and announces it
 * through the system notification center. An object that hears an announcement it did not cause
 * drops its snapshot; its own are counted in `_expectedEchoes` and skipped, since the base class
 * has already dropped the snapshot.
 */
#include "platform/services/contacts/LocalContactsDatabase.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/services/Texts.h"

#include <cerrno>

namespace services {
namespace {

constexpr const char* kContactsFileChangedNotification = "com.norvale.contacts.changed";

Value encoded(const ContactsRecords& records)
{
    Value::Array contacts;
    for (const auto& [recordID, contact] : records.contacts)
        contacts.push_back(contact.dictionary());
    return Value::Dictionary{
        {"contacts", std::move(contacts)},
        {"ownCard", records.ownCardID},
        {"nextID", records.nextRecordID},
        {"showsLastNameFirst", records.nameOrder == ContactNameOrder::LastNameFirst},
        {"sortsByLastName", records.sortOrder == ContactNameOrder::LastNameFirst},
    };
}

ContactNameOrder orderOf(const Value& lastNameFirst)
{
    // A missing or non-boolean value reads as first name first.
    return lastNameFirst.asBool().value_or(false) ? ContactNameOrder::LastNameFirst : ContactNameOrder::FirstNameFirst;
}

std::optional<ContactsRecords> decoded(const Value& stored)
{
    const auto contacts = stored["contacts"].asArray();
    const auto nextID = stored["nextID"].asInt();
    if (!contacts || !nextID)
        return std::nullopt;

    ContactsRecords records{
        .ownCardID = stored["ownCard"].asInt().value_or(kNoPersonID),
        .nextRecordID = *nextID,
        .nameOrder = orderOf(stored["showsLastNameFirst"]),
        .sortOrder = orderOf(stored["sortsByLastName"]),
    };
    for (const Value& dictionary : *contacts) {
        const Contact contact = Contact::fromDictionary(dictionary);
        // One bad record rejects the whole file: with a next ID of 5, only IDs 0 to 4 are
        // accepted, each once. This is the rule that `saveContact()` keeps when it raises the next
        // ID.
        if (contact.recordID < 0 || contact.recordID >= *nextID ||
            !records.contacts.emplace(contact.recordID, contact).second)
            return std::nullopt;
    }
    return records;
}

/// Nothing for a file that is there but cannot be read or understood.
std::optional<ContactsRecords> readRecords(const std::string& path)
{
    // No file yet means an empty database, not a damaged one.
    if (!fileExists(path))
        return ContactsRecords();
    return decoded(Value::fromJson(readFile(path).value_or("")).value_or(Value()));
}

} // namespace

LocalContactsDatabase::LocalContactsDatabase()
    : _path(Environment::current().folders().data + "/vesprane/contacts.json")
{
    _changeObservation =
        SystemNotificationCenter::shared().addObserver(kContactsFileChangedNotification, weakly(this, [this] {
                                                           if (_expectedEchoes > 0)
                                                               --_expectedEchoes;
                                                           else
                                                               recordsDidChange();
                                                       }));
}

ContactsRecords LocalContactsDatabase::loadRecords() const
{
    // A damaged file reads as no contacts and is left where it is; only a change sets it aside.
    return readRecords(_path).value_or(ContactsRecords());
}

std::optional<Error> LocalContactsDatabase::changeRecords(const Change& change)
{
    // Held from reading to writing, so that no other holder of the lock can store a change in
    // between and have it overwritten.
    const FileLock lock(_path);
    if (!lock.isHeld())
        return Error{kFileErrorDomain, ENOLCK, localized("CONTACTS_NOT_SAVED", kServicesTable)};

    auto records = readRecords(_path);
    if (!records) {
        logToConsole("The contacts in %@ are damaged and are set aside", _path);
        // If the damaged file cannot be moved, the change stops here rather than write over it.
        if (auto error = setDamagedFileAside(_path))
            return error;
        records.emplace();
    }

    change(*records);
    if (auto error = writeFileAtomically(_path, encoded(*records).toJson()))
        return error;

    // Counted before posting, so that an announcement that comes back at once is already expected.
    ++_expectedEchoes;
    SystemNotificationCenter::shared().post(kContactsFileChangedNotification);
    return std::nullopt;
}

} // namespace services
