#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "platform/foundation/text/Locale.h"
#include "platform/graphics/Font.h"
#include "vesprane/core/Prelude.h"

#include <span>
#include <stdexcept>

namespace demo {

using namespace vesprane;

/// What stops the demo, in one line for the person who started it.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The command line.
struct Options {
    /// Throws a `Failure` for anything that it does not understand.
    static Options parse(std::span<char* const> arguments);
    static const char* usage();

    bool showsHelp = false;
    bool listsScreens = false;
    bool tablet = false;
    bool landscape = false;
    TextSize textSize = TextSize::Standard;
    std::optional<std::string> screen;
    std::optional<Locale> locale;
    std::optional<TimeZone> zone;
    /// On the wall clock of the zone.
    std::optional<DateComponents> now;
    std::optional<std::string> dataFolder;
    std::optional<std::string> screenshot;
    std::optional<std::string> calendarFile;
};

} // namespace demo
