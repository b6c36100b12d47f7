#pragma once

#include "platform/services/Prelude.h"

#include <string>
#include <string_view>

namespace services {

/// Whether mail can be sent to the text. With comments, "Ada <ada@example.com>" and "ada@example.com (Ada)" count too.
bool isLegalEmailAddress(std::string_view text, bool allowsComments);
/// The bare address of a text that may also name its owner.
std::string addressWithoutComment(std::string_view text);
/// The name that such a text gives; empty when there is none.
std::string commentOfAddress(std::string_view text);

} // namespace services
