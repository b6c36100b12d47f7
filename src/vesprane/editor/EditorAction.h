#pragma once

namespace vesprane {

/// How the editing of an event or a reminder ended. Done without a change counts as cancelled.
enum class EditorAction { Cancelled = 0, Saved = 1, Deleted = 2 };

} // namespace vesprane
