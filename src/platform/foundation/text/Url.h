#pragma once

#include "platform/foundation/Error.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// A well-formed URL, absolute or relative, that keeps the text it was made from.
class Url {
public:
    /// Nothing for an empty text, a broken escape, or a character that a URL cannot hold, such as a space.
    static std::optional<Url> parse(std::string_view text);
    static Url fromFilePath(std::string_view path);

    const std::string& absoluteString() const { return _text; }

    /// As it is written, without the colon; empty for a relative URL.
    std::string scheme() const;
    bool hasScheme(std::string_view scheme) const;
    /// All that follows the scheme's colon, with its escapes.
    std::string resourceSpecifier() const;
    std::string host() const;
    /// Without query and fragment, and with escapes decoded.
    std::string path() const;
    std::string lastPathComponent() const;
    bool isFileUrl() const { return hasScheme("file"); }

    /// The bytes of the file that a file URL names; nothing for any other URL or when it cannot be read.
    std::optional<std::string> readContents() const;
    /// The same, and else why not.
    std::optional<std::string> readContents(std::optional<Error>& error) const;

    std::string description() const { return _text; }
    auto operator<=>(const Url&) const = default;

private:
    explicit Url(std::string text) : _text(std::move(text)) {}

    std::string _text;
};

/// Escapes the bytes that no URL can hold, and each percent sign that does not already begin an escape.
std::string addingPercentEscapes(std::string_view text);

/// Escapes all but letters, digits and "-._~", so that the text cannot change the URL that it is put into.
std::string escapedForUrlComponent(std::string_view text);

/// Nothing when an escape is broken or the result is not UTF-8.
std::optional<std::string> removingPercentEscapes(std::string_view text);

} // namespace foundation
