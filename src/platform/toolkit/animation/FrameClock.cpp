#include "platform/toolkit/animation/FrameClock.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"

#include <cstdint>
#include <map>
#include <memory>

namespace toolkit {
namespace {

/// The steps that wait for frames, and the one timer that runs while there are any.
class FrameClock : public std::enable_shared_from_this<FrameClock> {
public:
    using Step = std::function<void(double)>;

    Subscription add(Step step)
    {
        const std::uint64_t key = ++_lastKey;
        _steps.emplace(key, std::make_shared<Step>(std::move(step)));
        if (!_timer)
            _timer = RunLoop::main().every(kFrameInterval, [this] { _tick(); });
        return Subscription([weak = weak_from_this(), key] {
            if (const auto clock = weak.lock())
                clock->_remove(key);
        });
    }

    bool isRunning() const { return !_steps.empty(); }

private:
    void _remove(std::uint64_t key)
    {
        // The step is destroyed only once the map is in order, as that may remove another.
        const auto removed = _steps.extract(key);
        if (_steps.empty())
            _timer.cancel();
    }

    void _tick()
    {
        const double now = frameTime();
        for (const auto steps = _steps; const auto& [key, step] : steps) {
            if (_steps.contains(key))
                (*step)(now);
        }
    }

    std::map<std::uint64_t, std::shared_ptr<Step>> _steps;
    std::uint64_t _lastKey = 0;
    Subscription _timer;
};

FrameClock& sharedClock()
{
    struct Holder {
        std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    };
    return *Environment::current().shared<Holder>().clock;
}

} // namespace

double frameTime()
{
    return RunLoop::main().now();
}

Subscription onEveryFrame(std::function<void(double now)> step)
{
    return sharedClock().add(std::move(step));
}

bool isFrameClockRunning()
{
    return sharedClock().isRunning();
}

} // namespace toolkit
