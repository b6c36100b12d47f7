#pragma once

namespace demo {

class DemoHost;

/// The day's summary and a search field over the list of all occurrences.
void openList(DemoHost& host);

} // namespace demo
