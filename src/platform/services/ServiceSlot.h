#pragma once

#include "platform/foundation/Environment.h"
#include "platform/services/Prelude.h"

#include <mutex>

namespace services {

/// Holds the current environment's provider of one service. Usable from any thread.
template <class Service>
class ServiceSlot {
public:
    /// The host's provider, or else a `Default` that is made on first use.
    template <class Default>
    static Ref<Service> get()
    {
        ServiceSlot& slot = Environment::current().shared<ServiceSlot>();
        const std::lock_guard lock(slot._mutex);
        if (!slot._provider)
            slot._provider = make<Default>();
        return slot._provider;
    }

    /// Null brings the default back.
    static void set(Ref<Service> provider)
    {
        ServiceSlot& slot = Environment::current().shared<ServiceSlot>();
        const std::lock_guard lock(slot._mutex);
        std::swap(slot._provider, provider);
    }

private:
    std::mutex _mutex;
    Ref<Service> _provider;
};

} // namespace services
