/*
 * Searches the contacts on a background queue and hands the matches to a consumer on the main one.
 * A search notes its consumer under a new number, and delivery takes that entry out again, so a
 * task that has been cancelled finds nothing. The map of consumers has no lock, so calls that
 * touch it belong on the main thread, where delivery runs.
 */
#include "platform/services/composer/KfContactsSearchManager.h"

#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/WordSearch.h"
#include "platform/services/contacts/ContactsDatabase.h"

namespace services {

namespace {

/// Every address of a person whose name matches, and of the others only the addresses that do.
ComposeRecipients recipientsMatching(const std::string& text)
{
    ComposeRecipients recipients;
    const WordSearch search(text);
    const auto contacts = ContactsDatabase::open();
    // The empty list is still delivered, so the consumer hears that the task has finished.
    if (!contacts || !search.hasWords())
        return recipients;

    for (const Contact& contact : contacts->contactsMatchingText(text)) {
        const std::string names = contact.compositeName() + " " + contact.middleName + " " + contact.organizationName;
        for (const auto& entry : contact.emailAddresses) {
            if (!search.matches(WordSearch::key(names + " " + entry.value)))
                continue;
            recipients.push_back(make<CalendarComposeRecipient>(ContactProperty::EmailAddress, entry.value));
            recipients.back()->setRecord(contact, entry.identifier);
        }
    }
    return recipients;
}

} // namespace

SearchTaskID KfContactsSearchManager::searchForTextConsumer(const std::string& text,
                                                            Weak<KfContactsSearchConsumer> consumer)
{
    const SearchTaskID task = ++_lastTask;
    _consumers[task] = std::move(consumer);
    Queue::global().async([text, task, deliver = weakly(this, &KfContactsSearchManager::_deliver)] {
        // The capture does the search, still on the background queue; only the finished list
        // travels to the main one.
        Queue::main().async([task, deliver, results = recipientsMatching(text)] { deliver(task, results); });
    });
    return task;
}

void KfContactsSearchManager::_deliver(SearchTaskID task, const ComposeRecipients& results)
{
    const auto entry = _consumers.extract(task);
    // The strong reference keeps the consumer alive through the three calls below.
    const auto consumer = entry ? entry.mapped().lock() : nullptr;
    if (!consumer)
        return;
    consumer->consumeSearchResultsTypeTaskID(results, ContactsSearchType::Contacts, task);
    consumer->finishedSearchingForType(ContactsSearchType::Contacts);
    consumer->finishedTaskWithID(task);
}

} // namespace services
