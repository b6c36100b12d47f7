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

/// Where the name of a property's line ends, before its parameters or its value; `npos` without either. (A search
/// for any of several characters looks for each of them at every character.)
inline std::size_t nameEndIn(std::string_view line)
{
    for (std::size_t index = 0; index < line.size(); ++index) {
        if (line[index] == ':' || line[index] == ';')
            return index;
    }
    return std::string_view::npos;
}

/// Cuts a file into its whole events and time zones, in valid UTF-8 and at most two deep.
///
/// libical gets only these pieces. Given a file, it gives up all events when one is cut off, and recurses as deep as
/// the file nests.
void forEachICSBlock(std::string_view data, std::string_view name, const std::function<void(ICSBlock&)>& visit);

} // namespace tallix
