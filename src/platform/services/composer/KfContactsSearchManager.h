#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/composer/CalendarComposeRecipient.h"

#include <map>

namespace services {

/// Where people are looked for, and where a result was found. Combine with `|`.
enum class ContactsSearchType { Contacts = 2, Directory = 8 };

constexpr ContactsSearchType operator|(ContactsSearchType a, ContactsSearchType b)
{
    return static_cast<ContactsSearchType>(static_cast<int>(a) | static_cast<int>(b));
}

using SearchTaskID = std::uint64_t;

/// Receives the results of searches, on the main thread and never before the search's identifier is known.
class KfContactsSearchConsumer {
public:
    virtual void consumeSearchResultsTypeTaskID(const ComposeRecipients& results, ContactsSearchType type,
                                                SearchTaskID task) = 0;
    virtual void finishedSearchingForType(ContactsSearchType type) = 0;
    virtual void finishedTaskWithID(SearchTaskID task) = 0;
    virtual void beganNetworkActivity() = 0;
    virtual void endedNetworkActivity() = 0;

protected:
    ~KfContactsSearchConsumer() = default;
};

/// Finds the e-mail addresses of contacts in the background. A host whose accounts have a directory offers a subclass.
class KfContactsSearchManager : public Object {
public:
    ContactsSearchType searchTypes() const { return _searchTypes; }
    void setSearchTypes(ContactsSearchType types) { _searchTypes = types; }
    /// The accounts whose directories are wanted.
    const std::vector<std::string>& searchAccountIDs() const { return _searchAccountIDs; }
    void setSearchAccountIDs(std::vector<std::string> accounts) { _searchAccountIDs = std::move(accounts); }

    virtual SearchTaskID searchForTextConsumer(const std::string& text, Weak<KfContactsSearchConsumer> consumer);
    /// The consumer hears no more of the task.
    virtual void cancelTaskWithID(SearchTaskID task) { _consumers.erase(task); }

private:
    void _deliver(SearchTaskID task, const ComposeRecipients& results);

    ContactsSearchType _searchTypes = ContactsSearchType::Contacts;
    std::vector<std::string> _searchAccountIDs;
    std::map<SearchTaskID, Weak<KfContactsSearchConsumer>> _consumers;
    SearchTaskID _lastTask = 0;
};

} // namespace services
