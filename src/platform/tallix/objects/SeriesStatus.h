#pragma once

#include "platform/tallix/Types.h"

#include <optional>

namespace tallix {

/// The stored status of the series from which an occurrence was detached; the event's own for any other event.
/// Nothing when the series cannot be read.
std::optional<EventStatus> statusOfSeries(const ZvEvent& event);

} // namespace tallix
