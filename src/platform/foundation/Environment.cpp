/*
 * Supplies the settings, clocks, folders and shared objects that the rest of the library asks for.
 * current() gives the installed environment, or else one for the machine that is made at first
 * need. Settings start from the process's variables and system files, and a change of locale or
 * system time zone is posted to the notification centre. Shared objects are created on demand, one
 * per type, and destroyed in reverse order when an installed environment's subscription ends.
 */
#include "platform/foundation/Environment.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/WorkerPool.h"
#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <unordered_map>

namespace foundation {
namespace {

// Null means that the machine's own environment is current.
constinit std::atomic<Environment*> installedEnvironment = nullptr;

// An unset variable and an empty one read the same.
std::string variable(const char* name)
{
    const char* const value = std::getenv(name);
    return value ? value : "";
}

std::string folderFromVariable(const char* name, const std::string& fallback)
{
    const std::string path = variable(name);
    // A relative path is ignored, so HOME=tmp gives the fallback.
    return path.starts_with('/') ? path : fallback;
}

Locale machineLocale()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        std::string identifier = variable(name);
        // Drops encoding and modifier: "de_DE.UTF-8" becomes "de_DE". "C.UTF-8" becomes "C", which
        // names no language, so the next variable is tried.
        identifier = identifier.substr(0, identifier.find_first_of(".@"));
        if (!identifier.empty() && identifier != "C" && identifier != "POSIX")
            return Locale(identifier);
    }
    return Locale("en_US");
}

TimeZone machineTimeZone()
{
    constexpr std::string_view kZoneFolder = "zoneinfo/";

    // With an error code, a missing or ordinary /etc/localtime gives an empty path instead of an
    // exception.
    std::error_code ignored;
    for (std::string name : {variable("TZ"), std::filesystem::read_symlink("/etc/localtime", ignored).string(),
                             readFile("/etc/timezone").value_or("")}) {
        // A link to "/usr/share/zoneinfo/Europe/Berlin" is cut to "Europe/Berlin"; a plain zone
        // name stays whole.
        if (const auto folder = name.rfind(kZoneFolder); folder != std::string::npos)
            name.erase(0, folder + kZoneFolder.size());
        // The trimming takes off the colon that TZ may begin with and the newline that ends
        // /etc/timezone. A name that isn't a known zone passes the turn to the next source.
        if (const auto zone = TimeZone::named(trimmedOfCharacters(name, ": \n")))
            return *zone;
    }
    return TimeZone::gmt();
}

template <class Clock>
double secondsOn()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::mt19937_64& randomEngine()
{
    // One engine per thread, so drawing numbers needs no lock.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

} // namespace

HomeFolders HomeFolders::beneath(const std::string& home)
{
    return {home, home + "/.config", home + "/.local/share", home + "/.cache", home + "/.cache"};
}

HomeFolders HomeFolders::ofCurrentUser()
{
    const passwd* const user = getpwuid(getuid());
    // A user without a password entry gets "/" unless HOME is set.
    HomeFolders folders = beneath(folderFromVariable("HOME", user ? user->pw_dir : "/"));
    folders.configuration = folderFromVariable("XDG_CONFIG_HOME", folders.configuration);
    folders.data = folderFromVariable("XDG_DATA_HOME", folders.data);
    folders.cache = folderFromVariable("XDG_CACHE_HOME", folders.cache);
    // Read last, as its fallback is the cache folder that may just have been replaced.
    folders.runtime = folderFromVariable("XDG_RUNTIME_DIR", folders.cache);
    return folders;
}

struct Environment::State {
    struct SharedObject {
        const std::type_info* type;
        std::shared_ptr<void> object;
    };

    /// Says whether the setting changed.
    template <class T>
    bool set(T& setting, T value)
    {
        const std::lock_guard lock(mutex);
        // The value is copied in rather than moved, because it is compared with the old one
        // afterwards.
        return std::exchange(setting, value) != value;
    }

    template <class T>
    T get(const T& setting)
    {
        const std::lock_guard lock(mutex);
        return setting;
    }

    HomeFolders folders;
    std::atomic<DeviceKind> deviceKind = DeviceKind::Phone;
    std::atomic<float> screenScale = 1;
    std::atomic<bool> followsMachineTimeZone = true;

    // Guards the members below; the atomics above are read and written without it.
    std::mutex mutex;
    Locale locale = machineLocale();
    TimeZone systemTimeZone = machineTimeZone();
    // Empty means that the system time zone applies, including its later changes.
    std::optional<TimeZone> defaultTimeZone;
    std::string applicationIdentifier = program_invocation_short_name;
    // Finds an object by type without owning it; the list below owns the objects and remembers the
    // order in which they were finished.
    std::unordered_map<const std::type_info*, void*> sharedByType;
    std::vector<SharedObject> sharedInOrder;
};

Environment& Environment::current()
{
    if (Environment* const installed = installedEnvironment.load())
        return *installed;

    // Never destroyed: background work may still use it while the process exits.
    static Environment& machine = *new Environment;
    return machine;
}

Subscription Environment::install(Environment& environment)
{
    // The exchange happens at once, while the capture is made, and remembers what was installed
    // before. Nested installations must therefore end in reverse order.
    return Subscription([&environment, previous = installedEnvironment.exchange(&environment)] {
        // Shut down while still installed, so that destructors asking for the current environment
        // reach this one.
        environment._shutDown();
        installedEnvironment = previous;
    });
}

Environment::Environment(HomeFolders folders) : _state(std::make_unique<State>())
{
    _state->folders = std::move(folders);
}

Environment::~Environment() = default;

Date Environment::now() const
{
    return Date::fromUnixTime(secondsOn<std::chrono::system_clock>());
}

TimeInterval Environment::uptime() const
{
    return secondsOn<std::chrono::steady_clock>();
}

Locale Environment::locale() const
{
    return _state->get(_state->locale);
}

void Environment::setLocale(Locale locale)
{
    // The lock is released by now, so an observer can read the new locale. Setting an equal one
    // posts nothing.
    if (_state->set(_state->locale, std::move(locale)))
        shared<NotificationCenter>().post(CurrentLocaleDidChangeNotification);
}

TimeZone Environment::systemTimeZone() const
{
    return _state->get(_state->systemTimeZone);
}

void Environment::setSystemTimeZone(TimeZone timeZone)
{
    // From here on refreshSystemTimeZone() leaves the zone alone, even if the one set equals the
    // machine's.
    _state->followsMachineTimeZone = false;
    if (_state->set(_state->systemTimeZone, std::move(timeZone)))
        shared<NotificationCenter>().post(SystemTimeZoneDidChangeNotification);
}

void Environment::refreshSystemTimeZone()
{
    if (_state->followsMachineTimeZone && _state->set(_state->systemTimeZone, machineTimeZone()))
        shared<NotificationCenter>().post(SystemTimeZoneDidChangeNotification);
}

TimeZone Environment::defaultTimeZone() const
{
    // Locked directly, to read both zones as one consistent pair.
    const std::lock_guard lock(_state->mutex);
    return _state->defaultTimeZone.value_or(_state->systemTimeZone);
}

void Environment::setDefaultTimeZone(std::optional<TimeZone> timeZone)
{
    _state->set(_state->defaultTimeZone, std::move(timeZone));
}

DeviceKind Environment::deviceKind() const
{
    return _state->deviceKind;
}

void Environment::setDeviceKind(DeviceKind kind)
{
    _state->deviceKind = kind;
}

float Environment::screenScale() const
{
    return _state->screenScale;
}

void Environment::setScreenScale(float scale)
{
    require(scale > 0, "A screen's scale is above zero");
    _state->screenScale = scale;
}

std::string Environment::applicationIdentifier() const
{
    return _state->get(_state->applicationIdentifier);
}

void Environment::setApplicationIdentifier(std::string identifier)
{
    _state->set(_state->applicationIdentifier, std::move(identifier));
}

const HomeFolders& Environment::folders() const
{
    return _state->folders;
}

std::uint32_t Environment::randomBelow(std::uint32_t bound)
{
    // Bound 6 gives 0 to 5. Zero is handled apart, since 0 - 1 would wrap round to the largest
    // value.
    return bound == 0 ? 0 : std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(randomEngine());
}

void Environment::writeToConsole(const std::string& line)
{
    std::fputs((line + '\n').c_str(), stderr);
}

void Environment::reportMissingResource(const std::string& name)
{
    writeToConsole("Missing resource: " + name);
}

std::optional<std::string> Environment::replacementForText(std::string_view, std::string_view) const
{
    return std::nullopt;
}

void* Environment::_shared(const std::type_info& type, std::shared_ptr<void> (*create)())
{
    {
        const std::lock_guard lock(_state->mutex);
        if (const auto found = _state->sharedByType.find(&type); found != _state->sharedByType.end())
            return found->second;
    }

    // Made without the lock, as constructors ask for other shared objects. The loser of a race is thrown away.
    const std::shared_ptr<void> made = create();
    // Declared after the new object, so it unlocks first: a loser is destroyed without the lock,
    // and its destructor may ask for shared objects too.
    const std::lock_guard lock(_state->mutex);
    // An existing entry is left as it is, so both threads of a race get the same pointer.
    const auto [entry, isFirst] = _state->sharedByType.emplace(&type, made.get());
    if (isFirst)
        _state->sharedInOrder.push_back({&type, made});
    return entry->second;
}

void Environment::_shutDown()
{
    // The pool is finished while the other shared objects still exist.
    shared<WorkerPool>().finish();

    // A destructor may ask for a shared object that has gone already, which is then made and destroyed once more.
    std::unique_lock lock(_state->mutex);
    // An object whose constructor asked for others was listed after them, so going from the back
    // destroys it before what it uses.
    while (!_state->sharedInOrder.empty()) {
        State::SharedObject latest = std::move(_state->sharedInOrder.back());
        _state->sharedInOrder.pop_back();
        // The destructor may come back into _shared(), which takes this same mutex.
        lock.unlock();
        latest.object.reset();
        lock.lock();
        _state->sharedByType.erase(latest.type);
    }
}

std::string makeUuid()
{
    const std::uint64_t high = randomEngine()();
    const std::uint64_t low = randomEngine()();
    // A random UUID of version 4: the literal 4 is the version, and setting the top bits to binary
    // 10 makes the fourth group run from 8000 to BFFF. The remaining digits come from the two
    // random numbers.
    return format("%08X-%04X-4%03X-%04X-%012X", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFF,
                  0x8000 | ((low >> 48) & 0x3FFF), low & 0xFFFF'FFFF'FFFF);
}

} // namespace foundation
