#include "platform/tallix/ical/ICSBlocks.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>

namespace tallix {

namespace {

/// Hands one logical line to `take` piece by piece as it is folded, and moves past it. Lines may end in CR LF or in
/// either alone.
template <typename Take>
void passLine(std::string_view& data, Take take)
{
    while (true) {
        const auto end = std::ranges::find_if(data, [](char byte) { return byte == '\r' || byte == '\n'; });
        take(std::string_view(data.begin(), end));
        data = {end, data.end()};
        data.remove_prefix(data.starts_with("\r\n") ? 2 : std::min<std::size_t>(data.size(), 1));
        if (!data.starts_with(' ') && !data.starts_with('\t'))
            return;
        data.remove_prefix(1);
    }
}

/// Takes one logical line off the front.
void takeLine(std::string_view& data, std::string& line)
{
    line.clear();
    passLine(data, [&line](std::string_view piece) { line += piece; });
}

/// Passes one logical line by without reading it.
void skipLine(std::string_view& data)
{
    passLine(data, [](std::string_view) {});
}

/// Whether a line that begins so can be no "BEGIN" line.
bool beginsOtherwise(std::string_view data)
{
    const char first = data.front();
    return static_cast<unsigned char>(first) > ' ' && first != 'B' && first != 'b';
}

/// In capitals and without blanks.
std::string token(std::string_view text)
{
    std::string result;
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) > ' ')
            result += byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    }
    return result;
}

bool isPropertyName(std::string_view name)
{
    return !name.empty() && std::ranges::all_of(name, [](char byte) {
        return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-';
    });
}

bool isPlainText(std::string_view text)
{
    return std::ranges::all_of(text, [](char byte) { return static_cast<signed char>(byte) > 0; });
}

} // namespace

void forEachICSBlock(std::string_view data, std::string_view name, const std::function<void(ICSBlock&)>& visit)
{
    ICSBlock block;
    // 0 outside the block, 1 inside it, 2 inside a child; deeper lines are dropped.
    std::size_t depth = 0;

    for (std::string line; !data.empty();) {
        // Outside a block only the line that opens one matters, and most lines of a file are in blocks of other kinds.
        if (depth == 0 && beginsOtherwise(data)) {
            skipLine(data);
            continue;
        }
        takeLine(data, line);
        const auto nameEnd = nameEndIn(line);
        if (nameEnd == std::string::npos)
            continue;
        const std::string property = token(std::string_view(line).substr(0, nameEnd));

        if (property == "BEGIN" || property == "END") {
            std::string component = token(std::string_view(line).substr(nameEnd + 1));
            if (property == "BEGIN" && component == name) {
                // One that is still open was cut off, perhaps before its rule or its end.
                block = {std::move(component)};
                depth = 1;
            } else if (depth > 0 && component == name) {
                visit(block);
                depth = 0;
            } else if (depth > 0 && property == "BEGIN") {
                if (++depth == 2)
                    block.children.push_back({std::move(component)});
            } else if (depth > 0) {
                --depth;
            }
        } else if ((depth == 1 || depth == 2) && isPropertyName(property)) {
            line.replace(0, nameEnd, property);
            (depth == 1 ? block : block.children.back()).lines.push_back(isPlainText(line) ? line : repairedUtf8(line));
        }
    }
}

} // namespace tallix
