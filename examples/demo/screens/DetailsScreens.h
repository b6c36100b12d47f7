#pragma once

#include "demo/Screens.h"
#include "platform/tallix/Types.h"

namespace demo {

void openDetails(DemoHost& host);
void openInvitation(DemoHost& host);

/// Pushes the details of an event that was tapped onto the navigation stack that the screen is in.
void showDetailsOfEvent(ViewController& screen, const Ref<ZvEvent>& event);

} // namespace demo
