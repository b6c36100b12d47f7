/*
 * Opens the optional composer library for the class lookups; on failure it logs and returns null,
 * which callers must test.
 */
#include "vesprane/core/CalendarMessageVwProxy.h"

#include "platform/foundation/Log.h"

namespace vesprane {

std::shared_ptr<const LibraryExports> CalendarMessageVwProxy::_openLibrary()
{
    auto exports = OptionalLibraries::shared().open(OptionalLibrary::MailComposer);
    if (!exports)
        logToConsole("The composer library could not be loaded: this device does not have it");
    return exports;
}

} // namespace vesprane
