#pragma once

#include "platform/toolkit/controls/TextMetrics.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// What every label and `ZvTextViewWithLabelTextMetrics` answer alike, so that a layout can measure either.
using CalendarLabelTextMetrics = TextMetrics;

} // namespace vesprane
