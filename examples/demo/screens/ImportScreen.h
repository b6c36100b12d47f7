#pragma once

#include "demo/Screens.h"

#include <string>

namespace demo {

/// Previews a made-up file with the program of a conference next week.
void openImport(DemoHost& host);

/// Previews a calendar file for import. Why one gives no preview is told to the user in an alert, and
/// to the person who started the demo on the console; the answer is then false.
bool openCalendarFile(DemoHost& host, const std::string& path);

} // namespace demo
