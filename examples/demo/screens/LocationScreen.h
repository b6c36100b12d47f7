#pragma once

namespace demo {

class DemoHost;

void openLocation(DemoHost& host);

} // namespace demo
