#pragma once

#include "platform/foundation/dates/Date.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

/// A buffer of bytes.
using Data = std::vector<std::uint8_t>;

/// A value that can be stored: nothing, a flag, a number, a text, a date, bytes, or a list or dictionary of values.
/// Equality is deep.
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> Flag>
    Value(Flag flag) : _content(flag)
    {
    }
    template <class Number>
        requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>)
    Value(Number number) : _content(static_cast<double>(number))
    {
    }
    Value(const char* text) : _content(std::string(text)) {}
    Value(std::string_view text) : _content(std::string(text)) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(Date date) : _content(date) {}
    Value(Data bytes) : _content(std::move(bytes)) {}
    Value(Array list) : _content(std::move(list)) {}
    Value(const std::vector<std::string>& texts) : _content(Array(texts.begin(), texts.end())) {}
    Value(Dictionary dictionary) : _content(std::move(dictionary)) {}
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(_content); }
    /// A number as such, not a flag or a text that reads as one.
    bool isNumber() const { return std::holds_alternative<double>(_content); }

    /// Lenient: a number counts by being other than 0, and so do the texts "YES", "NO", "true", "false", "1" and "0".
    std::optional<bool> asBool() const;
    /// A flag counts as 0 or 1.
    std::optional<double> asNumber() const;
    /// The number truncated, when it fits.
    std::optional<int> asInt() const;
    std::optional<std::string> asString() const;
    std::optional<Date> asDate() const;
    std::optional<Data> asData() const;
    std::optional<Array> asArray() const;
    /// The texts of a list, leaving out its other members.
    std::optional<std::vector<std::string>> asStrings() const;
    std::optional<Dictionary> asDictionary() const;

    /// A dictionary's entry; nothing for a missing key or another kind of value.
    const Value& operator[](std::string_view key) const;

    std::string toJson() const;
    static std::optional<Value> fromJson(std::string_view json);

    /// The value as bytes that `unarchive` reads back; damaged bytes give nothing.
    Data archive() const;
    static std::optional<Value> unarchive(const Data& bytes);

    std::string description() const { return toJson(); }
    bool operator==(const Value& other) const;

private:
    friend struct ValueCoder;

    std::variant<std::monostate, bool, double, std::string, Date, Data, Array, Dictionary> _content;
};

} // namespace foundation
