/*
 * Expands percent placeholders in a pattern, using arguments already converted to one variant
 * type. The loop in formatWithArguments cuts the pattern at a percent sign, takePlaceholder parses
 * what follows, and fill renders the chosen argument through Writer and pads it. Parsing consumes
 * string views from the front, and a placeholder's flags point into the pattern itself.
 */
#include "platform/foundation/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace foundation {
namespace {

constexpr int kDefaultPrecision = 6;
// Caps position, width and precision. digitsOf relies on it: the longest fixed double has a sign,
// 309 digits, a point and 99 decimals, 410 characters in a buffer of 512.
constexpr int kLargestCount = 99;

/// What stands between a percent sign and the end of its placeholder.
struct Placeholder {
    std::optional<int> position;
    std::string_view flags;
    int width = 0;
    std::optional<int> precision;
    char conversion = 0;

    bool hasFlag(char flag) const { return flags.find(flag) != std::string_view::npos; }
    bool isOneOf(std::string_view conversions) const { return conversions.find(conversion) != std::string_view::npos; }
};

std::string_view take(std::string_view& text, std::string_view characters)
{
    const std::string_view taken = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

int takeCount(std::string_view& text)
{
    int count = 0;
    // Capping at each digit keeps a long run from overflowing: "1234" gives 1, 12, 99, 99.
    for (const char digit : take(text, "0123456789"))
        count = std::min(count * 10 + (digit - '0'), kLargestCount);
    return count;
}

/// Reads the placeholder that the text begins with, or leaves the text alone.
std::optional<Placeholder> takePlaceholder(std::string_view& text)
{
    Placeholder placeholder;
    std::string_view rest = text;
    if (const int position = takeCount(rest); position > 0 && rest.starts_with('$')) {
        placeholder.position = position;
        rest.remove_prefix(1);
    } else {
        // Digits without a dollar sign are flags or a width, so parsing starts over. In "%02lu"
        // the count has already swallowed "02", and the zero flag would be lost.
        rest = text;
    }

    placeholder.flags = take(rest, "-+0");
    placeholder.width = takeCount(rest);
    // A point without digits means precision 0, unlike an absent precision, which falls back to
    // the default.
    if (!take(rest, ".").empty())
        placeholder.precision = takeCount(rest);
    take(rest, "hlqz");
    // A pattern that ends too early yields '%', which is rejected below like an unknown letter.
    placeholder.conversion = rest.empty() ? '%' : rest.front();
    if (!placeholder.isOneOf("@diuxXfgsp"))
        return std::nullopt;

    text = rest.substr(1);
    return placeholder;
}

template <class... Arguments>
std::string digitsOf(const Arguments&... arguments)
{
    std::array<char, 512> buffer{};
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), arguments...).ptr};
}

/// Writes any kind of argument the way a placeholder asks.
struct Writer {
    const Placeholder& placeholder;

    std::string operator()(const std::string& text) const { return text; }

    std::string operator()(const void* pointer) const
    {
        return "0x" + digitsOf(reinterpret_cast<std::uintptr_t>(pointer), 16);
    }

    std::string operator()(double number) const
    {
        if (placeholder.conversion == 'f')
            return digitsOf(number, std::chars_format::fixed, placeholder.precision.value_or(kDefaultPrecision));
        // Adding 0.0 removes a negative zero: -0.4 truncates to -0.0, which would be written as
        // "-0".
        if (placeholder.isOneOf("diu"))
            return digitsOf(std::trunc(number) + 0.0, std::chars_format::fixed, 0);
        return digitsOf(number, std::chars_format::general, placeholder.precision.value_or(kDefaultPrecision));
    }

    std::string operator()(std::integral auto number) const
    {
        if (placeholder.isOneOf("fg"))
            return (*this)(static_cast<double>(number));

        std::string digits = digitsOf(number, placeholder.isOneOf("xXp") ? 16 : 10);
        if (placeholder.conversion == 'X')
            std::ranges::transform(digits, digits.begin(), [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
        return placeholder.conversion == 'p' ? "0x" + digits : digits;
    }
};

std::string fill(const Placeholder& placeholder, const FormatArgument& argument)
{
    std::string text = std::visit(Writer{placeholder}, argument.content());
    if (placeholder.hasFlag('+') && !text.starts_with('-'))
        text.insert(text.begin(), '+');

    // The difference is signed, so a text longer than the width gets no padding.
    const auto padding = static_cast<std::size_t>(std::max<std::ptrdiff_t>(placeholder.width - std::ssize(text), 0));
    if (placeholder.hasFlag('-'))
        return text.append(padding, ' ');
    // Zeros go after the sign: -42 with "%05d" gives "-0042".
    if (placeholder.hasFlag('0'))
        return text.insert(text.starts_with('-') || text.starts_with('+') ? 1 : 0, padding, '0');
    return text.insert(0, padding, ' ');
}

} // namespace

std::string formatWithArguments(std::string_view pattern, std::span<const FormatArgument> arguments)
{
    std::string result;
    std::size_t nextIndex = 0;
    for (std::size_t percent = pattern.find('%'); percent != std::string_view::npos; percent = pattern.find('%')) {
        result += pattern.substr(0, percent);
        pattern.remove_prefix(percent + 1);

        if (const auto placeholder = takePlaceholder(pattern)) {
            // Only placeholders without a position advance nextIndex. A parsed position is at
            // least 1, so the subtraction cannot wrap.
            const auto index =
                placeholder->position ? static_cast<std::size_t>(*placeholder->position - 1) : nextIndex++;
            if (index < arguments.size())
                result += fill(*placeholder, arguments[index]);
        } else {
            // No placeholder was consumed, so "100% sure" stays as it is, while "%%" drops its
            // second sign here.
            result += '%';
            pattern.remove_prefix(pattern.starts_with('%') ? 1 : 0);
        }
    }
    return result.append(pattern);
}

} // namespace foundation
