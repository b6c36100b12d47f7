#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Environment.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

struct NotificationCenter::State {
    struct Observation;

    /// The deliveries under way and the cancellations that wait for them, in every centre: an observer may cancel one
    /// of another centre. Never held while an observer runs, which may post, cancel or wait for another thread.
    struct Deliveries {
        static Deliveries& shared()
        {
            static Deliveries deliveries;
            return deliveries;
        }

        /// Whether the thread waits, through others that wait in their turn, for a delivery on the other thread.
        bool waitsFor(std::thread::id waiting, std::thread::id other, std::vector<std::thread::id>& seen) const;

        std::mutex mutex;
        std::condition_variable changed;
        /// The observation that each thread in a cancellation waits for.
        std::map<std::thread::id, const Observation*> cancelling;
    };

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
            const std::lock_guard lock(Deliveries::shared().mutex);
            if (isCancelled)
                return false;
            deliveringThreads.push_back(std::this_thread::get_id());
            return true;
        }

        void end()
        {
            Deliveries& deliveries = Deliveries::shared();
            {
                const std::lock_guard lock(deliveries.mutex);
                deliveringThreads.erase(std::ranges::find(deliveringThreads, std::this_thread::get_id()));
            }
            deliveries.changed.notify_all();
        }

        /// Returns once the observer has returned on every other thread, so that the caller may let go of what it
        /// uses. It does not wait for a delivery that waits for it: one on the calling thread, when the observer
        /// cancels itself, or one on a thread that is cancelling an observer that the calling thread is in.
        void cancel()
        {
            Deliveries& deliveries = Deliveries::shared();
            const auto self = std::this_thread::get_id();
            std::unique_lock lock(deliveries.mutex);
            isCancelled = true;
            deliveries.cancelling[self] = this;
            deliveries.changed.notify_all();
            deliveries.changed.wait(lock, [&] {
                return std::ranges::all_of(deliveringThreads, [&](std::thread::id thread) {
                    std::vector<std::thread::id> seen;
                    return thread == self || deliveries.waitsFor(thread, self, seen);
                });
            });
            deliveries.cancelling.erase(self);
        }

        /// Both guarded by the mutex of `Deliveries`.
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

bool NotificationCenter::State::Deliveries::waitsFor(std::thread::id waiting, std::thread::id other,
                                                     std::vector<std::thread::id>& seen) const
{
    const auto waited = cancelling.find(waiting);
    if (waited == cancelling.end() || std::ranges::find(seen, waiting) != seen.end())
        return false;
    seen.push_back(waiting);
    return std::ranges::any_of(waited->second->deliveringThreads, [&](std::thread::id thread) {
        return thread != waiting && (thread == other || waitsFor(thread, other, seen));
    });
}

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
