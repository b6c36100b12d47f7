#pragma once

namespace demo {

class DemoHost;

/// The day pager: swipe between days, hold to create or move an event, tap to see it.
void openDay(DemoHost& host);

} // namespace demo
