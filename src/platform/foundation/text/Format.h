#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace foundation {

/// One argument of `format`: a number, an enumerator, a text, a pointer, or anything with a `description()`, also
/// behind a reference or an optional.
class FormatArgument {
public:
    using Content = std::variant<std::string, long long, unsigned long long, double, const void*>;

    template <class T>
    explicit FormatArgument(const T& value) : _content(_contentOf(value))
    {
    }

    const Content& content() const { return _content; }

private:
    template <class T>
    static Content _contentOf(const T& value)
    {
        if constexpr (std::is_null_pointer_v<T> || std::same_as<T, std::nullopt_t>)
            return std::string();
        else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>)
            return std::string(value ? value : "");
        else if constexpr (std::convertible_to<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (std::floating_point<T>)
            return static_cast<double>(value);
        else if constexpr (std::unsigned_integral<T>)
            return static_cast<unsigned long long>(value);
        else if constexpr (std::integral<T> || std::is_enum_v<T>)
            return static_cast<long long>(value);
        else if constexpr (requires { value.description(); })
            return _contentOf(value.description());
        else if constexpr (std::is_pointer_v<T> && !requires { value->description(); })
            return static_cast<const void*>(value);
        else
            return value ? _contentOf(*value) : Content();
    }

    Content _content;
};

std::string formatWithArguments(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills the placeholders `%@`, `%2$@`, `%d`, `%ld`, `%02lu`, `%.1f`, `%x`, `%s`, `%p` and `%%`, the same way in every
/// locale. Any argument suits any placeholder; one that is null, absent or missing is written as nothing, and one
/// that is not used is ignored. The pattern is a literal or a text of a string table, never data.
template <class... Arguments>
std::string format(std::string_view pattern, const Arguments&... arguments)
{
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return formatWithArguments(pattern, list);
}

} // namespace foundation
