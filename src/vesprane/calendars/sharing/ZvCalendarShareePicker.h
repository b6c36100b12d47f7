#pragma once

#include "vesprane/core/Resources.h"
#include "vesprane/people/ZvEventAttendeePicker.h"

namespace vesprane {

/// The attendee picker, asking for people to share a calendar with.
class ZvCalendarShareePicker final : public ZvEventAttendeePicker {
public:
    using ZvEventAttendeePicker::ZvEventAttendeePicker;

    std::string peoplePickerPrompt() const override { return localized("ADD_SHAREES_PROMPT", kGeneralTable); }
};

} // namespace vesprane
