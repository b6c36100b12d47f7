#pragma once

#include <functional>
#include <utility>

namespace foundation {

/// Keeps an observation, a timer or a delayed call alive, and cancels it when destroyed or assigned to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    ~Subscription() { cancel(); }

    Subscription& operator=(Subscription&& other) noexcept
    {
        const Subscription previous(std::exchange(_cancel, std::exchange(other._cancel, nullptr)));
        return *this;
    }

    void cancel()
    {
        if (const auto cancel = std::exchange(_cancel, nullptr))
            cancel();
    }

    /// Lets the work go on without a handle.
    void detach() { _cancel = nullptr; }

    /// True until the handle is cancelled or detached, also after a one-shot call has run.
    explicit operator bool() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace foundation
