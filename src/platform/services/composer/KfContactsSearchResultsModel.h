#pragma once

#include "platform/services/composer/KfContactsSearchManager.h"

namespace services {

/// Merges the batches of one search into a list in which each address occurs once.
class KfContactsSearchResultsModel : public Object {
public:
    /// Answers -1, 0 or 1.
    using TypeComparator = std::function<int(ContactsSearchType, ContactsSearchType)>;
    using Completion = std::function<void(const ComposeRecipients&)>;

    /// The one orders the list; by the other, the earlier type keeps an address that two have found.
    KfContactsSearchResultsModel(TypeComparator sortOrder, TypeComparator priority);

    virtual void reset();
    virtual void addResultsOfType(const ComposeRecipients& results, ContactsSearchType type);
    /// Takes the results of a type into the list. The completion gets the whole list, on any thread.
    virtual void processAddedResultsOfTypeCompletion(ContactsSearchType type, const Completion& completion);

private:
    struct Result {
        Ref<CalendarComposeRecipient> recipient;
        ContactsSearchType type;
    };

    const TypeComparator _sortOrder;
    const TypeComparator _priority;
    std::map<ContactsSearchType, ComposeRecipients> _added;
    /// In the order in which they were processed.
    std::vector<Result> _processed;
};

} // namespace services
