/*
 * Translates section and row indexes between the states before and after a batch, and checks that
 * the batch explains the new counts. Everything rests on `shifted`: going forward it takes out
 * deletions and puts in insertions, and going back the two sets swap roles. Rows are translated
 * within their section, so the section is resolved first.
 */
#include "platform/toolkit/tables/TableUpdate.h"

#include <algorithm>

namespace toolkit {

namespace {

std::set<int> rowsOfSection(const std::set<IndexPath>& paths, int section)
{
    std::set<int> rows;
    // The set is ordered by section and then row, so the paths of one section lie next to each
    // other.
    for (auto path = paths.lower_bound({section, 0}); path != paths.end() && path->section == section; ++path)
        rows.insert(path->row);
    return rows;
}

/// Where an index ends up once `removed` are taken out and `added` are put in.
std::optional<int> shifted(int index, const std::set<int>& removed, const std::set<int>& added)
{
    if (removed.contains(index))
        return std::nullopt;
    // Insertions name final places, so they are applied in ascending order, each seeing the shifts
    // before it. Index 5 with 1 and 3 removed becomes 3; adding 0 makes it 4, and adding 4 makes
    // it 5.
    index -= static_cast<int>(std::distance(removed.begin(), removed.lower_bound(index)));
    for (const int place : added) {
        if (place <= index)
            ++index;
    }
    return index;
}

bool leadsTo(int oldCount, const std::set<int>& removed, const std::set<int>& added, int newCount)
{
    const auto allBelow = [](const std::set<int>& indexes, int count) {
        return indexes.empty() || (*indexes.begin() >= 0 && *indexes.rbegin() < count);
    };
    return allBelow(removed, oldCount) && allBelow(added, newCount) &&
           oldCount - std::ssize(removed) + std::ssize(added) == newCount;
}

} // namespace

bool TableUpdate::isEmpty() const
{
    return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() && deletedRows.empty() &&
           insertedRows.empty() && reloadedRows.empty();
}

bool TableUpdate::addsUp(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const
{
    const int oldSectionCount = static_cast<int>(oldCounts.size());
    // Passing this test also guarantees that each surviving section has a place within
    // `newCounts`, which the loop below reads without checking.
    if (!leadsTo(oldSectionCount, deletedSections, insertedSections, static_cast<int>(newCounts.size())))
        return false;

    for (int section = 0; section < oldSectionCount; ++section) {
        const auto moved = newSection(section);
        // A reloaded section may change its row count freely, and a deleted one has no new count
        // to compare.
        if (!moved || reloadedSections.contains(section))
            continue;
        if (!leadsTo(oldCounts[static_cast<std::size_t>(section)], rowsOfSection(deletedRows, section),
                     rowsOfSection(insertedRows, *moved), newCounts[static_cast<std::size_t>(*moved)]))
            return false;
    }
    return true;
}

std::optional<int> TableUpdate::newSection(int oldSection) const
{
    return shifted(oldSection, deletedSections, insertedSections);
}

std::optional<int> TableUpdate::oldSection(int newSection) const
{
    return shifted(newSection, insertedSections, deletedSections);
}

std::optional<IndexPath> TableUpdate::newRow(IndexPath oldRow) const
{
    const auto section = newSection(oldRow.section);
    if (!section || reloadedSections.contains(oldRow.section) || reloadedRows.contains(oldRow))
        return std::nullopt;
    // Deleted rows are looked up under the old section and inserted ones under the new, as the two
    // numbers can differ.
    const auto row =
        shifted(oldRow.row, rowsOfSection(deletedRows, oldRow.section), rowsOfSection(insertedRows, *section));
    return row ? std::optional(IndexPath{*section, *row}) : std::nullopt;
}

std::optional<IndexPath> TableUpdate::oldRow(IndexPath newRow) const
{
    const auto section = oldSection(newRow.section);
    if (!section || reloadedSections.contains(*section))
        return std::nullopt;
    const auto row =
        shifted(newRow.row, rowsOfSection(insertedRows, newRow.section), rowsOfSection(deletedRows, *section));
    // Reloads are recorded under old paths, so this can be tested only after translating back.
    if (!row || reloadedRows.contains({*section, *row}))
        return std::nullopt;
    return IndexPath{*section, *row};
}

} // namespace toolkit
