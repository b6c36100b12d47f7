#pragma once

#include "platform/services/OptionalLibraries.h"

namespace services {

/// The built-in contacts screens. A host's loader may call this first and then replace single classes by subclasses.
bool loadContactsScreensLibrary(LibraryExports& exports);

} // namespace services
