#pragma once

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// The texts and artwork that are compiled into the library. Usable from any thread.
class Bundle {
public:
    static const Bundle& main();

    /// A text of a table in the current language, or else in English. A missing one is reported to the environment,
    /// which fails a test, and reads as empty.
    std::string localizedString(std::string_view key, std::string_view table) const;

    /// The same for a text that may well be missing.
    std::optional<std::string> findLocalizedString(std::string_view key, std::string_view table) const;

    /// The language that the texts are read in now: the current locale's, where tables ship for it or for its
    /// language, else English. Words that a formatter writes, and the direction of the screens, follow it; the
    /// locale's digits and formats of dates do not depend on it.
    Locale language() const;

    /// The bytes at a path such as "images/checkmark.svg", valid for the life of the process. Missing ones are reported
    /// to the environment and read as empty.
    std::string_view resource(std::string_view path) const;

    /// The same for a resource that may well be missing.
    std::optional<std::string_view> findResource(std::string_view path) const;

private:
    Bundle();
    ~Bundle();

    struct State;
    std::unique_ptr<State> _state;
};

/// A text of the main bundle, with its placeholders filled when there are arguments.
template <class... Arguments>
std::string localized(std::string_view key, std::string_view table, const Arguments&... arguments)
{
    if constexpr (sizeof...(Arguments) == 0)
        return Bundle::main().localizedString(key, table);
    else
        return format(Bundle::main().localizedString(key, table), arguments...);
}

} // namespace foundation
