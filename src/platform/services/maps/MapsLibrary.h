#pragma once

#include "platform/services/OptionalLibraries.h"

namespace services {

/// The built-in maps library: the graticule `MapView` and the two map functions. A host's loader may call this first
/// and then offer its own map view.
bool loadMapsLibrary(LibraryExports& exports);

} // namespace services
