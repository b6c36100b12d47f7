#pragma once

#include "platform/foundation/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

/// For the device's shell, or a host that knows of it, to post when the device wakes from sleep.
inline constexpr const char* SystemDidWakeNotification = "SystemDidWakeNotification";

/// What becomes of a name that arrives while the application is suspended.
enum class SuspensionBehavior {
    Drop = 1,
    /// It is delivered once, on resuming.
    Coalesce = 2,
    DeliverImmediately = 4,
};

/// Announces names to all of the user's processes, the sender among them. Observers are called later, on the main loop.
class SystemNotificationCenter {
public:
    using Observer = std::function<void(const std::string& name)>;

    /// The centre of the current environment.
    static SystemNotificationCenter& shared();

    SystemNotificationCenter();
    SystemNotificationCenter(const SystemNotificationCenter&) = delete;
    SystemNotificationCenter& operator=(const SystemNotificationCenter&) = delete;
    ~SystemNotificationCenter();

    Subscription addObserver(std::string_view name, Observer observer);
    Subscription addObserver(std::string_view name, SuspensionBehavior behavior, Observer observer);

    /// From any thread; it never waits for another process.
    void post(std::string_view name);

    /// The application says when it is suspended and when it resumes.
    void setSuspended(bool suspended);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace foundation
