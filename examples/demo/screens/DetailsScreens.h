#pragma once

#include "demo/Screens.h"
#include "platform/tallix/Types.h"

namespace toolkit {
class View;
}

namespace demo {

void openDetails(DemoHost& host);
void openInvitation(DemoHost& host);

/// Shows an event that was tapped on another screen: pushed onto that screen's stack, or on a tablet in a popover that
/// points at `origin`, if there is one.
void showDetailsOfEvent(ViewController& screen, const Ref<ZvEvent>& event, const Ref<View>& origin = nullptr);

} // namespace demo
