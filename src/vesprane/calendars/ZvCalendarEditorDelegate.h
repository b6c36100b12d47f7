#pragma once

#include "platform/foundation/Object.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvCalendarEditor;

/// How a calendar editor ended.
enum class CalendarEditorAction {
    /// Also Done without a change.
    Cancelled = 0,
    Saved = 1,
    /// By the user, or by someone else meanwhile.
    Deleted = 2,
    Created = 3,
};

/// Hears the end of a calendar editor, and takes it off the screen.
class ZvCalendarEditorDelegate {
public:
    virtual void calendarEditorDidCompleteWithAction(const Ref<ZvCalendarEditor>& editor,
                                                     CalendarEditorAction action) = 0;

protected:
    ~ZvCalendarEditorDelegate() = default;
};

} // namespace vesprane
