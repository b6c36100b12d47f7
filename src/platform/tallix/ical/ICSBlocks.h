#pragma once

#include "platform/tallix/Prelude.h"

#include <string_view>
#include <vector>

namespace tallix {

/// A component of a file: its unfolded property lines, and the components directly inside it.
struct ICSBlock {
    std::string name;
    std::vector<std::string> lines;
    std::vector<ICSBlock> children;
};

/// Cuts a file into its whole events and time zones, in valid UTF-8 and at most two deep.
///
/// libical gets only these pieces. Given a file, it gives up all events when one is cut off, and recurses as deep as
/// the file nests.
void forEachICSBlock(std::string_view data, std::string_view name, const std::function<void(ICSBlock&)>& visit);

} // namespace tallix
