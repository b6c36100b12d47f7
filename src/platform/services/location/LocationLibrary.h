#pragma once

#include "platform/services/OptionalLibraries.h"

namespace services {

/// The built-in location library: a `LocalLocationManager` and a `LocalGeocoder`. A host's loader may call this first
/// and then replace single classes by its own.
bool loadLocationLibrary(LibraryExports& exports);

} // namespace services
