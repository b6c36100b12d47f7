#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/toolkit/Prelude.h"

#include <optional>
#include <set>
#include <vector>

namespace toolkit {

/// The changes of one batch, and what they do to indexes. Deletions and reloads name old places, insertions new ones.
struct TableUpdate {
    std::set<int> deletedSections;
    std::set<int> insertedSections;
    std::set<int> reloadedSections;
    std::set<IndexPath> deletedRows;
    std::set<IndexPath> insertedRows;
    std::set<IndexPath> reloadedRows;
    /// Whether any of the changes asked for an animation.
    bool animatesChanges = false;

    bool isEmpty() const;
    /// Whether the changes turn sections of the old row counts into those of the new.
    bool addsUp(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const;

    /// Nothing for what is deleted.
    std::optional<int> newSection(int oldSection) const;
    /// Nothing for what is deleted or reloaded: its cell does not carry over.
    std::optional<IndexPath> newRow(IndexPath oldRow) const;
    /// Nothing for what is inserted.
    std::optional<int> oldSection(int newSection) const;
    /// Nothing for what is inserted or reloaded.
    std::optional<IndexPath> oldRow(IndexPath newRow) const;
};

} // namespace toolkit
