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
    static constexpr std::uint32_t kNone = UINT32_MAX;

    /// What a file says about one identifier, as places in its events; the overrides are chained in the file's order.
    struct Group {
        std::uint32_t first = kNone;
        std::uint32_t master = kNone;
        std::uint32_t firstOverride = kNone;
        std::uint32_t lastOverride = kNone;
    };

    static std::vector<Group> _grouped(const std::vector<ParsedEvent>& events,
                                       std::vector<std::uint32_t>& nextOverrides);
    /// Takes the records that it stores from the file's events. Answers 0 when it stored nothing.
    std::int32_t _merge(const std::string& uid, ItemRecord* master, const std::vector<ParsedEvent*>& overrides);
    /// Both answer the first of the rows that they wrote.
    std::int32_t _mergeWithMaster(ItemRecord* master, const std::vector<ParsedEvent*>& overrides,
                                  std::vector<ItemRecord> stored, std::int32_t calendarID);
    std::int32_t _mergeWithoutMaster(const std::vector<ParsedEvent*>& overrides, const std::vector<ItemRecord>& stored,
                                     std::int32_t calendarID);
    void _keepDetached(Family& family, std::vector<ItemRecord> stored, const std::optional<ItemRecord>& storedMaster,
                       bool masterIsNew);

    Tables& _tables;
    const std::shared_ptr<const Catalog> _catalog;
    std::int32_t _calendarID = 0;
    /// Those of the events that were stored before, read at once rather than asked for one by one.
    std::unordered_set<std::string> _knownUIDs;
};

} // namespace tallix
