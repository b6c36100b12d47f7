#pragma once

#include "platform/services/Prelude.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace services {

enum class OptionalLibrary {
    ContactsScreens = 0,
    UsageCounters = 1,
    CloudAccount = 2,
    VoiceAssistant = 3,
    Location = 4,
    Graphics = 5,
    AssistantCalendarPlugIn = 6,
    Maps = 7,
    MailComposer = 8,
    AssistantRemindersPlugIn = 9,
    WebEngine = 10,
    WebInterface = 11,
    CalendarDiagnostics = 12,
};

/// Makes objects of a class that is looked up by name.
template <class T, class... Arguments>
using ClassFactory = std::function<Ref<T>(Arguments...)>;

/// The functions and classes that one optional library offers, by name.
class LibraryExports {
public:
    template <class Signature>
    void addFunction(std::string name, std::function<Signature> function)
    {
        _entries.insert_or_assign(std::move(name), std::move(function));
    }

    /// Offers `Class` to those who ask for an `Interface` that is constructed from `Arguments`.
    template <class Interface, class Class = Interface, class... Arguments>
    void addClass(std::string name)
    {
        addFunction<Ref<Interface>(Arguments...)>(std::move(name), [](Arguments... arguments) {
            return Ref<Interface>(make<Class>(std::forward<Arguments>(arguments)...));
        });
    }

    /// Empty when the library has nothing of that name and type.
    template <class Signature>
    std::function<Signature> function(std::string_view name) const
    {
        const auto entry = _entries.find(name);
        const auto* const found =
            entry == _entries.end() ? nullptr : std::any_cast<std::function<Signature>>(&entry->second);
        return found ? *found : nullptr;
    }

private:
    std::map<std::string, std::any, std::less<>> _entries;
};

/// The libraries that a device may or may not have. A feature whose library is missing is skipped; a host fills,
/// replaces or removes a library by setting its loader. Usable from any thread.
class OptionalLibraries {
public:
    /// Fills in the exports, or answers false when the library cannot be had just now.
    using Loader = std::function<bool(LibraryExports&)>;

    /// The registry of the current environment.
    static OptionalLibraries& shared();

    /// Starts with the built-in libraries.
    OptionalLibraries();

    /// An empty loader removes the library. What was loaded before is forgotten.
    void setLoader(OptionalLibrary library, Loader loader);

    /// Loads the library on first use. Null when it is missing; the next call then tries again.
    std::shared_ptr<const LibraryExports> open(OptionalLibrary library);

private:
    struct Entry {
        Loader loader;
        std::shared_ptr<const LibraryExports> exports;
    };

    /// Recursive, as a loader may open another library.
    std::recursive_mutex _mutex;
    std::map<OptionalLibrary, Entry> _entries;
};

} // namespace services
