/*
 * Answers two questions about the running application by asking its shared object anew at each
 * call.
 */
#include "vesprane/core/InterfaceState.h"

#include "platform/toolkit/views/Application.h"

namespace vesprane {

bool YqShouldMakeVwForDefaultPNG()
{
    return Application::shared().isCapturingLaunchImage();
}

bool CalInterfaceIsLeftToRight()
{
    return Application::shared().layoutDirection() == LayoutDirection::LeftToRight;
}

} // namespace vesprane
