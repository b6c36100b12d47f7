#pragma once

#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

/// Checks and carries out the saving or removing of one item, within a transaction. It refuses by throwing.
class ItemWriter {
public:
    ItemWriter(const StoreCore& core, Tables& tables, Author author);

    /// Applies the edit to what is stored now, and answers where the occurrence is afterwards.
    Occurrence save(const Occurrence& occurrence, ItemEdit edit, Span span);
    /// An occurrence that is already gone is no failure.
    void remove(const Occurrence& occurrence, Span span);

private:
    void _requireWritable(const ItemRecord& item) const;
    void _validate(const ItemRecord& item, const ItemEdit& edit) const;
    void _validateAgainstInterval(const ItemRecord& item, const ZvSourceConstraints& constraints) const;
    void _sign(ItemEdit& edit) const;
    void _stamp(ItemRecord& item) const;
    void _put(Family& family);
    ItemRecord _seriesOf(const Occurrence& occurrence);
    Occurrence _saveSingle(ItemRecord item, const ItemEdit& edit);
    Occurrence _saveInSeries(const Occurrence& current, ItemRecord master, ItemRecord item, const ItemEdit& edit,
                             Span span);

    const StoreCore& _core;
    Tables& _tables;
    const Author _author;
    const std::shared_ptr<const Catalog> _catalog;
    const Date _now;
};

} // namespace tallix
