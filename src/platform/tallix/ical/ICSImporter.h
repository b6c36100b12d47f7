#pragma once

#include "platform/tallix/ical/ICSReader.h"
#include "platform/tallix/storage/StoreCore.h"

#include <unordered_set>

namespace tallix {

/// Merges the events of a file into the tables by their unique identifiers, over several transactions of a write that
/// spans them, or in one.
class ICSImporter {
public:
    /// Groups the events before any transaction.
    ICSImporter(std::vector<ParsedEvent> events, std::string calendarIdentifier);

    /// Merges the events of about the next `count` of the file's identifiers, or of fewer, but at least one, once
    /// `isWaitedFor` answers true; false once none is left. It throws when the user may not add events to the calendar
    /// as it is now. An event that another write under way stores is left to the end, so that no event is stored twice.
    bool importSome(const StoreCore& core, Tables& tables, std::size_t count, const std::function<bool()>& isWaitedFor);
    /// Merges the events that were left to the end, and checks the calendar once more. A new event that another write
    /// stored too, and made seen first, is merged into that one, as is a stored one that another write changed since.
    void importLeft(const StoreCore& core, Tables& tables);
    /// The row that stands first for each identifier, in the order of the file.
    std::vector<std::int32_t> rows() const;
    /// The series that it stored, by row and revision, as a read would make them.
    SeriesByRow takeSeries() { return std::exchange(_series, {}); }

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
    std::int32_t _merge(const std::string& uid, ItemRecord* master, const std::vector<ParsedEvent*>& overrides,
                        bool isNew);
    /// Both answer the first of the rows that they wrote.
    std::int32_t _mergeWithMaster(ItemRecord* master, const std::vector<ParsedEvent*>& overrides,
                                  std::vector<ItemRecord> stored, std::int32_t calendarID);
    std::int32_t _mergeWithoutMaster(const std::vector<ParsedEvent*>& overrides, const std::vector<ItemRecord>& stored,
                                     std::int32_t calendarID);
    void _keepDetached(Family& family, std::vector<ItemRecord> stored, const std::optional<ItemRecord>& storedMaster,
                       bool masterIsNew);

    void _begin(const StoreCore& core, Tables& tables);
    enum class Claim {
        None,
        /// The tables show events with the identifier.
        Stored,
        /// Only another write that is under way stores one, and hears that this import wants it too.
        UnderWay,
    };
    Claim _claimOn(const StoreCore& core, const std::string& uid);
    /// The identifier that the group's events share.
    const std::string& _uidOf(std::size_t index) const;
    /// Merged before the end, a group is merged from copies of the file's events, which it may need again then.
    void _mergeGroup(std::size_t index, bool isNew, bool copies);

    std::vector<ParsedEvent> _events;
    std::vector<std::uint32_t> _nextOverrides;
    std::vector<Group> _groups;
    std::vector<std::int32_t> _rows;
    /// The groups by how they were merged before the end.
    std::vector<std::size_t> _new;
    std::vector<std::size_t> _stored;
    std::vector<std::size_t> _left;
    std::size_t _next = 0;
    const std::string _calendarIdentifier;
    Tables* _tables = nullptr;
    std::shared_ptr<const Catalog> _catalog;
    std::int32_t _calendarID = 0;
    /// The number of the unseen write that stores the events; 0 when they are stored in the end's transaction.
    std::int64_t _unseen = 0;
    SeriesByRow _series;
};

} // namespace tallix
