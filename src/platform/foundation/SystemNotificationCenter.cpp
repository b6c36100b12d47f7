/*
 * Passes a posted name to observers in this process and, through a ProcessChannel, to other
 * processes. Names from both sources go through deliverLater to the main run loop, where deliver
 * chooses observers by their suspension behaviour. The first addObserver starts the listening, on
 * a thread or by polling at the end of each loop turn.
 */
#include "platform/foundation/SystemNotificationCenter.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessChannel.h"
#include "platform/foundation/loop/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

namespace foundation {
namespace {

/// The name under which observers with one behaviour wait for a notification.
std::string localName(std::string_view name, SuspensionBehavior behavior)
{
    // Coalesce with the name "A" gives "2 A", so a single NotificationCenter keeps the behaviours
    // apart.
    return format("%d %@", behavior, name);
}

} // namespace

struct SystemNotificationCenter::State : std::enable_shared_from_this<State> {
    void deliverLater(std::string name)
    {
        // The queued call holds a weak pointer, so a delivery that runs after the centre is gone
        // does nothing.
        runLoop.post([weakState = weak_from_this(), name = std::move(name)] {
            if (const auto state = weakState.lock())
                state->deliver(name);
        });
    }

    void deliver(const std::string& name)
    {
        observers.post(localName(name, SuspensionBehavior::DeliverImmediately));
        if (isSuspended) {
            // Being a set, it holds a name that arrives three times during suspension once.
            heldNames.insert(name);
        } else {
            observers.post(localName(name, SuspensionBehavior::Coalesce));
            observers.post(localName(name, SuspensionBehavior::Drop));
        }
    }

    void receive()
    {
        for (std::string& name : channel.receive())
            deliverLater(std::move(name));
    }

    void receiveUntilStopped()
    {
        std::array<pollfd, 2> sources = {{{stopSignal.get(), POLLIN, 0}, {channel.descriptor(), POLLIN, 0}}};
        // Waits without a timeout and starts again when a signal interrupts it. The stop signal is
        // checked before the channel is read, so it wins when both are ready.
        while (TEMP_FAILURE_RETRY(poll(sources.data(), sources.size(), -1)) > 0 && sources[0].revents == 0)
            receive();
    }

    void startListening()
    {
        // Must exist before the thread starts, which takes its descriptor once at the beginning.
        stopSignal = FileDescriptor(eventfd(0, EFD_CLOEXEC));
        if (!stopSignal || !channel.listen())
            logToConsole("Notifications from other processes cannot be received");
        else if (Environment::current().usesThreads())
            listener = std::thread([this] { receiveUntilStopped(); });
        else
            polling = runLoop.atEndOfEachTurn([this] { receive(); });
    }

    RunLoop& runLoop = RunLoop::main();
    ProcessChannel channel{Environment::current().folders().runtime + "/vesprane-notifications"};
    NotificationCenter observers;

    std::once_flag listening;
    FileDescriptor stopSignal;
    std::thread listener;
    Subscription polling;

    bool isSuspended = false;
    std::set<std::string> heldNames;
};

SystemNotificationCenter& SystemNotificationCenter::shared()
{
    return Environment::current().shared<SystemNotificationCenter>();
}

SystemNotificationCenter::SystemNotificationCenter() : _state(std::make_shared<State>()) {}

SystemNotificationCenter::~SystemNotificationCenter()
{
    // The thread uses State through a plain pointer, so it has to end before State is released.
    // Nothing reads the stop signal back, so it stays raised even if the thread is busy receiving.
    if (_state->listener.joinable()) {
        eventfd_write(_state->stopSignal.get(), 1);
        _state->listener.join();
    }
}

Subscription SystemNotificationCenter::addObserver(std::string_view name, Observer observer)
{
    return addObserver(name, SuspensionBehavior::DeliverImmediately, std::move(observer));
}

Subscription SystemNotificationCenter::addObserver(std::string_view name, SuspensionBehavior behavior,
                                                   Observer observer)
{
    std::call_once(_state->listening, [this] { _state->startListening(); });
    // The observer gets the plain name, from a copy that outlives the caller's view, and not the
    // prefixed one.
    return _state->observers.addObserver(
        localName(name, behavior),
        [observed = std::string(name), observer = std::move(observer)](const Notification&) { observer(observed); });
}

void SystemNotificationCenter::post(std::string_view name)
{
    _state->channel.broadcast(name);
    _state->deliverLater(std::string(name));
}

void SystemNotificationCenter::setSuspended(bool suspended)
{
    _state->isSuspended = suspended;
    if (suspended)
        return;
    // The set is emptied before the first observer runs, so names held from then on wait for the
    // next resume. Names come out in sorted order, not in order of arrival.
    for (const std::string& name : std::exchange(_state->heldNames, {}))
        _state->observers.post(localName(name, SuspensionBehavior::Coalesce));
}

} // namespace foundation
