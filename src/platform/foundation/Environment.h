#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/TimeZone.h"
#include "platform/foundation/text/Locale.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace foundation {

inline constexpr const char* CurrentLocaleDidChangeNotification = "CurrentLocaleDidChangeNotification";
inline constexpr const char* SystemTimeZoneDidChangeNotification = "SystemTimeZoneDidChangeNotification";

/// Posted by the main run loop at midnight, when the offset from GMT changes, and when the clock or the zone is set.
inline constexpr const char* SignificantTimeChangeNotification = "SignificantTimeChangeNotification";

enum class DeviceKind { Phone = 0, Tablet = 1 };

/// Where a user's files go. The folders need not exist yet.
struct HomeFolders {
    std::string home;
    std::string configuration;
    std::string data;
    std::string cache;
    /// For sockets and other files that do not outlast a login.
    std::string runtime;

    /// From `HOME` and the XDG variables.
    static HomeFolders ofCurrentUser();
    /// The usual folders beneath another home.
    static HomeFolders beneath(const std::string& home);
};

/// All that the library knows of the world, and the owner of all process-wide state. By default it is the real machine;
/// a host or a test changes its settings or installs another. Usable from any thread; set things on the main thread.
class Environment {
public:
    static Environment& current();

    /// Makes an environment current until the handle is cancelled, which also shuts it down.
    static Subscription install(Environment& environment);

    explicit Environment(HomeFolders folders = HomeFolders::ofCurrentUser());
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    virtual ~Environment();

    virtual Date now() const;
    /// Seconds on a clock that only moves forward.
    virtual TimeInterval uptime() const;

    Locale locale() const;
    /// A change posts `CurrentLocaleDidChangeNotification`.
    void setLocale(Locale locale);

    /// It follows the machine's setting until it is set here.
    TimeZone systemTimeZone() const;
    /// A change posts `SystemTimeZoneDidChangeNotification`.
    void setSystemTimeZone(TimeZone timeZone);
    /// Reads the machine's setting again, unless a zone was set here.
    void refreshSystemTimeZone();

    TimeZone defaultTimeZone() const;
    /// Nothing lets it follow the system's zone again.
    void setDefaultTimeZone(std::optional<TimeZone> timeZone);

    DeviceKind deviceKind() const;
    void setDeviceKind(DeviceKind kind);

    /// Pixels to the point.
    float screenScale() const;
    void setScreenScale(float scale);

    /// The name of the host's own preference domain; by default the program's name.
    std::string applicationIdentifier() const;
    void setApplicationIdentifier(std::string identifier);

    const HomeFolders& folders() const;

    /// A uniform choice from 0 up to, but without, `bound`; 0 for a bound of 0.
    virtual std::uint32_t randomBelow(std::uint32_t bound);

    /// When false, background queues start no threads and their work runs on whoever waits for it.
    virtual bool usesThreads() const { return true; }

    virtual void writeToConsole(const std::string& line);

    /// Called for a text or an image that the bundle should have and has not.
    virtual void reportMissingResource(const std::string& name);

    /// A wording of the environment's own for a text of the bundle, which then stands in place of every language's;
    /// none keeps the bundle's. Asked from any thread.
    virtual std::optional<std::string> replacementForText(std::string_view key, std::string_view table) const;

    /// The one `T` of this environment, default-constructed on first use. This is the home of every process-wide cache
    /// and shared object that depends on the environment: it goes when the environment goes, the latest made first.
    /// For an `Object`, keep a small struct that holds its `Ref`.
    template <class T>
    T& shared()
    {
        return *static_cast<T*>(_shared(typeid(T), [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
    }

private:
    void* _shared(const std::type_info& type, std::shared_ptr<void> (*create)());
    void _shutDown();

    struct State;
    std::unique_ptr<State> _state;
};

inline bool isTablet()
{
    return Environment::current().deviceKind() == DeviceKind::Tablet;
}

/// A new random identifier such as "3F2504E0-4F89-41D3-9A0C-0305E82C3301", unique in every environment.
std::string makeUuid();

} // namespace foundation
