#pragma once

#include "platform/foundation/Bundle.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

// The library's string tables: `localized("NEVER", kGeneralTable)`.
inline constexpr const char* kGeneralTable = "General";
inline constexpr const char* kEventEditingTable = "EventEditing";
inline constexpr const char* kReminderEditingTable = "ReminderEditing";
inline constexpr const char* kInvitationsTable = "Invitations";
inline constexpr const char* kNaturalLanguageTable = "NaturalLanguage";
inline constexpr const char* kCustomRecurrenceTable = "CustomRecurrence";

/// The bundle of the library's texts and images.
inline const Bundle& HoralisBundle()
{
    return Bundle::main();
}

} // namespace vesprane
