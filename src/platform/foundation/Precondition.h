#pragma once

#include <source_location>
#include <stdexcept>
#include <string_view>

namespace foundation {

/// Thrown when a caller breaks a rule of an interface; `what()` names the rule and the place that checks it.
class PreconditionFailure : public std::logic_error {
public:
    PreconditionFailure(std::string_view message, std::source_location location);

    const std::source_location& location() const { return _location; }

private:
    std::source_location _location;
};

[[noreturn]] void failPrecondition(std::string_view message,
                                   std::source_location location = std::source_location::current());

inline void require(bool condition, std::string_view message,
                    std::source_location location = std::source_location::current())
{
    if (!condition)
        failPrecondition(message, location);
}

} // namespace foundation
