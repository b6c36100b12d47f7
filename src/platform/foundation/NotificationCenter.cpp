#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Environment.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

struct NotificationCenter::State {
    struct Observation {
        Observer observer;
        std::optional<Weak<Object>> sender;

        bool isFor(const Notification& notification) const
        {
            return !sender || (notification.object && sender->lock() == notification.object);
        }

        /// False once cancelled; otherwise the delivery counts as under way until `end`.
        bool begin()
        {
            const std::lock_guard lock(mutex);
            if (isCancelled)
                return false;
            deliveringThreads.push_back(std::this_thread::get_id());
            return true;
        }

        void end()
        {
            {
                const std::lock_guard lock(mutex);
                deliveringThreads.erase(std::ranges::find(deliveringThreads, std::this_thread::get_id()));
            }
            delivered.notify_all();
        }

        /// Returns once no other thread is still in the observer, so that the caller may let go of what it uses.
        /// A delivery on the calling thread is the caller's own: the observer is cancelling itself, and waiting for
        /// it would never end.
        void cancel()
        {
            std::unique_lock lock(mutex);
            isCancelled = true;
            delivered.wait(lock, [&] {
                return std::ranges::all_of(deliveringThreads,
                                           [](std::thread::id thread) { return thread == std::this_thread::get_id(); });
            });
        }

    private:
        // Never held while the observer runs, which may post, cancel or wait for another thread that posts.
        std::mutex mutex;
        std::condition_variable delivered;
        bool isCancelled = false;
        /// One entry for each delivery under way; a thread appears more than once when the observer posts again.
        std::vector<std::thread::id> deliveringThreads;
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
        observation->cancel();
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
        if (!observation->isFor(notification) || !observation->begin())
            continue;
        // Also when the observer throws.
        struct Delivery {
            State::Observation& observation;
            ~Delivery() { observation.end(); }
        } const delivery{*observation};
        observation->observer(notification);
    }
}

} // namespace foundation
