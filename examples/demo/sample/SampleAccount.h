#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Subscription.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

/// Plays the part of the accounts' server for as long as it lives: a moment after a calendar is published, it
/// supplies the link.
class SampleAccount final : public Object {
public:
    explicit SampleAccount(const Ref<ZvEventStore>& store);

private:
    void _scheduleLinks();
    void _supplyLinks();

    const Ref<ZvEventStore> _store;
    Subscription _storeObservation;
    Subscription _pendingAnswer;
};

} // namespace demo
