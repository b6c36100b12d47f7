#pragma once

#include "demo/Screens.h"

#include <string>

namespace demo {

/// Previews a made-up file with the program of a conference next week.
void openImport(DemoHost& host);

/// Previews a calendar file for import. Throws a `Failure` for one that cannot be read or has no event.
void openCalendarFile(DemoHost& host, const std::string& path);

} // namespace demo
