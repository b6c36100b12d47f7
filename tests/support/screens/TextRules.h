#pragma once

#include "platform/toolkit/controls/Label.h"
#include "support/device/TestDevice.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Whether a text is one of the string tables', with anything in its placeholders.
bool isTextOfTheTables(std::string_view text);

/// Whether the label, as it is laid out now, runs `part` from one line onto the next anywhere in its text.
bool splitsText(const Label& label, std::string_view part);

/// What a person cannot read whole on the screen, one line each: the labels with a text of the tables or a date and
/// its time that are cut, and the visible texts in which one of `times` runs from one line onto the next. What the
/// person wrote, such as a long title, may be cut.
std::vector<std::string> unreadableTexts(support::TestDevice& device, const std::vector<std::string>& times = {});

} // namespace vesprane
