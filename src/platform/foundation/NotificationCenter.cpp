#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Environment.h"

#include <mutex>
#include <vector>

namespace foundation {

struct NotificationCenter::State {
    struct Observation {
        Observer observer;
        std::optional<Weak<Object>> sender;
        std::atomic<bool> isCancelled = false;
        /// Held while the observer runs, so that a cancellation on another thread waits for it to return; the
        /// observer itself may cancel.
        std::recursive_mutex running;

        bool wants(const Notification& notification) const
        {
            return !isCancelled && (!sender || (notification.object && sender->lock() == notification.object));
        }
    };
    using Observations = std::vector<std::shared_ptr<Observation>>;

    Observations observationsOf(std::string_view name)
    {
        const std::lock_guard lock(mutex);
        const auto found = byName.find(name);
        return found == byName.end() ? Observations() : found->second;
    }

    std::mutex mutex;
    std::map<std::string, Observations, std::less<>> byName;
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    return Environment::current().shared<NotificationCenter>();
}

NotificationCenter::NotificationCenter() : _state(std::make_shared<State>()) {}

Subscription NotificationCenter::addObserver(std::string_view name, Observer observer)
{
    return addObserver(name, nullptr, std::move(observer));
}

Subscription NotificationCenter::addObserver(std::string_view name, const Ref<Object>& sender, Observer observer)
{
    const auto observation = std::make_shared<State::Observation>();
    observation->observer = std::move(observer);
    if (sender)
        observation->sender = sender;

    const std::lock_guard lock(_state->mutex);
    _state->byName[std::string(name)].push_back(observation);
    return Subscription([weakState = std::weak_ptr(_state), key = std::string(name), observation] {
        observation->isCancelled = true;
        // Whoever cancels is about to let go of what the observer uses.
        {
            const std::lock_guard waiting(observation->running);
        }
        if (const auto state = weakState.lock()) {
            const std::lock_guard removing(state->mutex);
            std::erase(state->byName[key], observation);
        }
    });
}

bool NotificationCenter::hasObservers(std::string_view name) const
{
    return !_state->observationsOf(name).empty();
}

void NotificationCenter::post(std::string_view name, const Ref<Object>& sender, UserInfo userInfo)
{
    post(Notification{std::string(name), sender, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification)
{
    for (const auto& observation : _state->observationsOf(notification.name)) {
        const std::lock_guard running(observation->running);
        if (observation->wants(notification))
            observation->observer(notification);
    }
}

} // namespace foundation
