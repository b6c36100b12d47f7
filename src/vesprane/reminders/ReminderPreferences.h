#pragma once

#include <string_view>

// What reminders keep between runs, under a domain of their own.
namespace vesprane {

/// The preference domain of reminders: the geocode cache, its log switch and the dates of the prompts.
inline constexpr const char* kRemindersPreferenceDomain = "com.norvale.reminders";

/// Whether a prompt that shows at most once a week may show now: it never showed, the date of its last showing under
/// the key cannot be read, or a week has passed since.
bool CalReminderPromptIsDue(std::string_view lastSeenKey);

/// Keeps now as the date of the prompt's last showing, at once on disk.
void CalReminderPromptWasShown(std::string_view lastSeenKey);

} // namespace vesprane
