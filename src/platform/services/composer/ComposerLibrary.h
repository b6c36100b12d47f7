#pragma once

#include "platform/services/OptionalLibraries.h"

namespace services {

/// The built-in composer library. A host's loader may call this first and then replace single classes by subclasses.
bool loadComposerLibrary(LibraryExports& exports);

} // namespace services
