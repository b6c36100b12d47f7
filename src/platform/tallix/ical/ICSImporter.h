#pragma once

#include "platform/tallix/ical/ICSReader.h"
#include "platform/tallix/storage/StoreCore.h"

#include <unordered_set>

namespace tallix {

/// Merges the events of a file into the tables by their unique identifiers, within a transaction.
class ICSImporter {
public:
    /// It throws when the user may not add events to that calendar.
    ICSImporter(const StoreCore& core, Tables& tables, const std::string& calendarIdentifier);

    /// Answers the row that stands first for each identifier, in the order of the file.
    std::vector<std::int32_t> import(std::vector<ParsedEvent> events);

private:
    /// What a file says about one identifier.
    struct Group {
        std::string uid;
        std::optional<ItemRecord> master;
        std::vector<ParsedEvent> overrides;
    };

    static std::vector<Group> _grouped(std::vector<ParsedEvent> events);
    /// Answers 0 when it stored nothing.
    std::int32_t _merge(Group group);
    /// Both answer the first of the rows that they wrote.
    std::int32_t _mergeWithMaster(Group group, std::vector<ItemRecord> stored, std::int32_t calendarID);
    std::int32_t _mergeWithoutMaster(Group group, const std::vector<ItemRecord>& stored, std::int32_t calendarID);
    void _keepDetached(Family& family, std::vector<ItemRecord> stored, const std::optional<ItemRecord>& storedMaster,
                       bool masterIsNew);

    Tables& _tables;
    const std::shared_ptr<const Catalog> _catalog;
    std::int32_t _calendarID = 0;
    /// Those of the events that were stored before, read at once rather than asked for one by one.
    std::unordered_set<std::string> _knownUIDs;
};

} // namespace tallix
