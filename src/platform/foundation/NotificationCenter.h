#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Subscription.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

using UserInfo = std::map<std::string, std::any, std::less<>>;

struct Notification {
    std::string name;
    /// The sender, when it names itself.
    Ref<Object> object = nullptr;
    UserInfo userInfo = {};

    /// The entry under a key, or null when there is none of exactly that type.
    template <class T>
    const T* get(std::string_view key) const
    {
        const auto entry = userInfo.find(key);
        return entry == userInfo.end() ? nullptr : std::any_cast<T>(&entry->second);
    }
};

/// Announces events by name within the process. Observers are called at once, on the posting thread, in the order in
/// which they were added. They may post, add and cancel; one that is cancelled during a post is not called by it.
/// Cancelling returns only once the observer has returned on every other thread, so that what it uses may then go; it
/// does not wait for a thread that waits for the caller's thread, as two observers cancelling each other would.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    /// The centre of the current environment.
    static NotificationCenter& defaultCenter();

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    Subscription addObserver(std::string_view name, Observer observer);

    /// Observes one sender, without keeping it alive; a null sender means any.
    Subscription addObserver(std::string_view name, const Ref<Object>& sender, Observer observer);

    bool hasObservers(std::string_view name) const;

    void post(std::string_view name, const Ref<Object>& sender = nullptr, UserInfo userInfo = {});
    void post(const Notification& notification);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace foundation
