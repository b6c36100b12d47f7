#pragma once

#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

/// Sharees are known by their e-mail addresses.
bool isSameSharee(const ShareeRecord& a, const ShareeRecord& b);
const ShareeRecord* findSharee(const std::vector<ShareeRecord>& sharees, const ShareeRecord& wanted);

/// A calendar's values before and after the user's changes.
struct CalendarEdit {
    CalendarRecord before;
    CalendarRecord after;

    /// `target` with the fields and the sharees that the edit changed, and no others.
    CalendarRecord appliedTo(CalendarRecord target) const;
};

/// Checks and carries out the user's changes to calendars, within a transaction. It refuses by throwing.
class CalendarWriter {
public:
    CalendarWriter(const StoreCore& core, Tables& tables) : _core(core), _tables(tables) {}

    /// Answers the calendar as it is stored afterwards.
    CalendarRecord save(const CalendarEdit& edit);
    void remove(const std::string& identifier, EntityType type);

private:
    void _requireStructuralChange(const Catalog& catalog, const CalendarRecord& calendar) const;

    const StoreCore& _core;
    Tables& _tables;
};

} // namespace tallix
