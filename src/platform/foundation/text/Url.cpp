/*
 * Builds, checks and takes apart URLs that are stored as one escaped string. Nothing is parsed in
 * advance: the accessors derive their part from the text at each call, going from scheme to
 * resourceSpecifier to hierarchyOf. Escapes are decoded only after the parts have been separated,
 * so an escaped delimiter cannot move a border.
 */
#include "platform/foundation/text/Url.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace foundation {
namespace {

constexpr std::size_t kEscapeLength = 3;
// The percent sign is in none of these lists, because escaped treats it separately. The path list
// omits '?' and '#', which would otherwise end the path of a file whose name has them.
constexpr std::string_view kUnreservedMarks = "-._~";
constexpr std::string_view kPathMarks = "-._~/!$&'()*+,;=:@";
constexpr std::string_view kAllMarks = "-._~/!$&'()*+,;=:@?#[]";

bool isLetter(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool isAlphanumericOr(char byte, std::string_view marks)
{
    return isLetter(byte) || (byte >= '0' && byte <= '9') || marks.find(byte) != std::string_view::npos;
}

/// The byte that the escape at the start of the text stands for.
std::optional<char> leadingEscape(std::string_view text)
{
    // Both digits must be consumed: "%41" gives 'A', but "%4G" stops early and is no escape.
    unsigned char byte = 0;
    if (text.size() < kEscapeLength || text.front() != '%' ||
        std::from_chars(text.data() + 1, text.data() + kEscapeLength, byte, 16).ptr != text.data() + kEscapeLength)
        return std::nullopt;
    return static_cast<char>(byte);
}

enum class ExistingEscapes { Keep, Escape };

std::string escaped(std::string_view text, std::string_view keptMarks, ExistingEscapes existing)
{
    std::string result;
    for (; !text.empty(); text.remove_prefix(1)) {
        // Keeping the percent sign is enough, since the two digits after it are alphanumeric. With
        // Keep, "%20" stays and "50%" becomes "50%25"; with Escape, "%20" becomes "%2520".
        if (isAlphanumericOr(text.front(), keptMarks) || (existing == ExistingEscapes::Keep && leadingEscape(text)))
            result += text.front();
        else
            result += format("%%%02X", static_cast<unsigned char>(text.front()));
    }
    return result;
}

std::optional<std::string> unescapedBytes(std::string_view text)
{
    std::string bytes;
    while (!text.empty()) {
        const bool isEscape = text.front() == '%';
        const std::optional<char> byte = isEscape ? leadingEscape(text) : text.front();
        if (!byte)
            return std::nullopt;
        bytes += *byte;
        text.remove_prefix(isEscape ? kEscapeLength : 1);
    }
    return bytes;
}

struct Hierarchy {
    std::string authority;
    std::string path;
};

Hierarchy hierarchyOf(std::string specifier)
{
    // The query and fragment go first, so a slash or '@' in them is not mistaken for part of the
    // path or authority.
    specifier = specifier.substr(0, specifier.find_first_of("?#"));
    if (!specifier.starts_with("//"))
        return {"", specifier};
    const std::size_t pathStart = std::min(specifier.find('/', 2), specifier.size());
    return {specifier.substr(2, pathStart - 2), specifier.substr(pathStart)};
}

} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    // Accepts only a text that escaping would leave unchanged, which rules out spaces, non-ASCII
    // bytes and stray percent signs. A scheme is not required.
    if (text.empty() || addingPercentEscapes(text) != text)
        return std::nullopt;
    return Url(std::string(text));
}

Url Url::fromFilePath(std::string_view path)
{
    // Existing escapes are escaped again so that path() returns the same file name. A relative
    // path gets no slashes, or its first component would be read as the host.
    return Url((path.starts_with('/') ? "file://" : "file:") + escaped(path, kPathMarks, ExistingEscapes::Escape));
}

std::string Url::scheme() const
{
    const auto end = std::ranges::find_if_not(_text, [](char byte) { return isAlphanumericOr(byte, "+-."); });
    // The end test comes first and also protects front() from an empty text.
    return end != _text.end() && *end == ':' && isLetter(_text.front()) ? std::string(_text.begin(), end) : "";
}

bool Url::hasScheme(std::string_view scheme) const
{
    return equalsIgnoringCase(this->scheme(), scheme);
}

std::string Url::resourceSpecifier() const
{
    const std::size_t schemeLength = scheme().size();
    return _text.substr(schemeLength == 0 ? 0 : schemeLength + 1);
}

std::string Url::host() const
{
    std::string authority = hierarchyOf(resourceSpecifier()).authority;
    // Drops the user information; without an '@', npos plus 1 is 0 and nothing is erased.
    authority.erase(0, authority.rfind('@') + 1);
    // Comes before the search for a port, because the address in "[::1]:8080" has colons itself.
    if (authority.starts_with('['))
        return authority.substr(1, authority.find(']') - 1);
    return authority.substr(0, authority.find(':'));
}

std::string Url::path() const
{
    return unescapedBytes(hierarchyOf(resourceSpecifier()).path).value_or("");
}

std::string Url::lastPathComponent() const
{
    return foundation::lastPathComponent(path());
}

std::optional<std::string> Url::readContents() const
{
    std::optional<Error> ignored;
    return readContents(ignored);
}

std::optional<std::string> Url::readContents(std::optional<Error>& error) const
{
    const std::string filePath = path();
    const bool isLocal = isFileUrl() && (host().empty() || host() == "localhost");
    // An escape such as "%00" can put a zero byte into the path, where C file functions would see
    // the end of the name. Such paths and other hosts are reported as EINVAL.
    if (isLocal && filePath.find('\0') == std::string::npos)
        return readFile(filePath, error);
    error = Error{kFileErrorDomain, EINVAL, _text + ": " + std::generic_category().message(EINVAL)};
    return std::nullopt;
}

std::string addingPercentEscapes(std::string_view text)
{
    return escaped(text, kAllMarks, ExistingEscapes::Keep);
}

std::string escapedForUrlComponent(std::string_view text)
{
    return escaped(text, kUnreservedMarks, ExistingEscapes::Escape);
}

std::optional<std::string> removingPercentEscapes(std::string_view text)
{
    auto bytes = unescapedBytes(text);
    // Stricter than path(): "%FF" decodes to a byte that is not valid UTF-8, so the result is
    // empty.
    return bytes && isValidUtf8(*bytes) ? bytes : std::nullopt;
}

} // namespace foundation
