#pragma once

#include "platform/foundation/Error.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Tells the user why the event store refused to save.
void PresentValidationAlert(const Error& error);

/// The title gives way to a more exact one when the error is about repeating or about an alert's time.
void PresentValidationAlertWithDefaultTitle(const Error& error, const std::string& defaultTitle);

} // namespace vesprane
