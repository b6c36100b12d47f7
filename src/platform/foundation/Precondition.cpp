/*
 * Turns a broken precondition into an exception whose text joins place and message, as in
 * "a.cpp:12: text", and which keeps the location for handlers too.
 */
#include "platform/foundation/Precondition.h"

#include <string>

namespace foundation {

PreconditionFailure::PreconditionFailure(std::string_view message, std::source_location location)
    : std::logic_error(std::string(location.file_name()) + ":" + std::to_string(location.line()) + ": " +
                       std::string(message)),
      _location(location)
{
}

void failPrecondition(std::string_view message, std::source_location location)
{
    throw PreconditionFailure(message, location);
}

} // namespace foundation
