#pragma once

namespace demo {

class DemoHost;

void openReminder(DemoHost& host);

} // namespace demo
