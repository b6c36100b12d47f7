#pragma once

#include "platform/graphics/Prelude.h"

/// Views, animation, input, controls, tables, navigation and dialogs.
namespace toolkit {

using namespace graphics;

} // namespace toolkit
