#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// What sets the look of an occurrence's row apart from a plain one.
struct OccurrenceState {
    bool birthday = false;
    bool facebook = false;
    bool tentative = false;
    bool declined = false;
    bool needsReply = false;
    bool cancelled = false;

    static OccurrenceState of(const Ref<ZvEvent>& event);

    bool operator==(const OccurrenceState&) const = default;
};

} // namespace vesprane
