/*
 * Collects recipients by type and, each time a type is processed, builds the whole merged list
 * anew. Batches wait in one store until their type is processed, then move to a second that grows
 * until a reset, so a new search must begin with one.
 */
#include "platform/services/composer/KfContactsSearchResultsModel.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>

namespace services {

KfContactsSearchResultsModel::KfContactsSearchResultsModel(TypeComparator sortOrder, TypeComparator priority)
    : _sortOrder(std::move(sortOrder)), _priority(std::move(priority))
{
}

void KfContactsSearchResultsModel::reset()
{
    _added.clear();
    _processed.clear();
}

void KfContactsSearchResultsModel::addResultsOfType(const ComposeRecipients& results, ContactsSearchType type)
{
    ComposeRecipients& added = _added[type];
    added.insert(added.end(), results.begin(), results.end());
}

void KfContactsSearchResultsModel::processAddedResultsOfTypeCompletion(ContactsSearchType type,
                                                                       const Completion& completion)
{
    // The exchange empties the batch, so processing a type twice does not enter its results twice.
    for (const auto& recipient : std::exchange(_added[type], {}))
        _processed.push_back({recipient, type});

    std::vector<Result> results;
    std::map<std::string, std::size_t> places;
    for (const Result& result : _processed) {
        // Addresses that differ only in case count as one. A result of better priority takes over
        // the slot of the earlier one, which keeps the stored indexes right; on a tie the earlier
        // one stays.
        const auto [place, isNew] = places.emplace(lowercased(result.recipient->address()), results.size());
        if (isNew)
            results.push_back(result);
        else if (_priority(result.type, results[place->second].type) < 0)
            results[place->second] = result;
    }
    // Sorting earlier would upset those indexes. Being stable, it leaves results of equal rank in
    // the order of the list.
    std::ranges::stable_sort(results, [&](const Result& a, const Result& b) { return _sortOrder(a.type, b.type) < 0; });

    ComposeRecipients recipients;
    for (const Result& result : results)
        recipients.push_back(result.recipient);
    completion(recipients);
}

} // namespace services
