/*
 * Converts a Value to and from JSON text and reads its content as a requested type. toJson visits
 * the variant with ValueCoder, one overload for each kind, and fromJson parses the text and
 * rebuilds the value recursively through decode. Dates and bytes travel as objects with one tagged
 * key, and decoding errors are thrown inside ValueCoder and turned into an empty optional by
 * fromJson. The archive methods carry the same JSON as bytes.
 */
#include "platform/foundation/Value.h"

#include "platform/foundation/text/Strings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace foundation {

/// JSON has no dates and no bytes: they are written as an object with one tag for a key.
struct ValueCoder {
    using Json = nlohmann::json;

    static constexpr const char* kDateTag = "$date";
    static constexpr const char* kDataTag = "$data";
    static constexpr const char* kDictionaryTag = "$dictionary";
    static constexpr std::string_view kHexDigits = "0123456789abcdef";
    static constexpr int kDeepestNesting = 100;
    static constexpr double kLargestExactInteger = 9007199254740992.0;

    static Json encode(const Value& value) { return std::visit(ValueCoder(), value._content); }

    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool flag) const { return flag; }
    Json operator()(const std::string& text) const { return text; }
    Json operator()(Date date) const { return {{kDateTag, date.absoluteTime()}}; }

    Json operator()(const Data& bytes) const
    {
        std::string digits;
        // The wide type keeps the arithmetic unsigned: byte 175 gives 175 / 16 = 10 and 175 % 16 =
        // 15, written as "af".
        for (const std::size_t byte : bytes) {
            digits += kHexDigits[byte / kHexDigits.size()];
            digits += kHexDigits[byte % kHexDigits.size()];
        }
        return {{kDataTag, digits}};
    }

    Json operator()(double number) const
    {
        // Whole numbers are written without a fraction, 3.0 as 3. The bound also keeps the cast
        // within the integer's range; infinities and non-numbers fail the test, stay
        // floating-point and are printed as null.
        const bool isWhole = std::trunc(number) == number && std::abs(number) < kLargestExactInteger;
        return isWhole ? Json(static_cast<std::int64_t>(number)) : Json(number);
    }

    Json operator()(const Value::Array& list) const
    {
        Json json = Json::array();
        for (const Value& member : list)
            json.push_back(encode(member));
        return json;
    }

    Json operator()(const Value::Dictionary& dictionary) const
    {
        Json json = Json::object();
        for (const auto& [key, member] : dictionary)
            json[key] = encode(member);
        // A dictionary that could be taken for a tag is wrapped: {"$date": 5} becomes
        // {"$dictionary": {"$date": 5}}. With two or more keys there is no confusion, since
        // decodeObject looks for a tag only in objects with one key.
        const bool looksTagged = dictionary.size() == 1 && dictionary.begin()->first.starts_with('$');
        return looksTagged ? Json{{kDictionaryTag, json}} : json;
    }

    static Value decode(const Json& json, int depth)
    {
        // The outermost value has depth 0, so depth 100 is still read and 101 is refused. This
        // bounds the recursion on hostile or damaged text.
        if (depth > kDeepestNesting)
            throw std::runtime_error("Nested too deeply");
        if (json.is_boolean())
            return json.get<bool>();
        // Integers come back as doubles too, the one kind of number a Value holds.
        if (json.is_number())
            return json.get<double>();
        if (json.is_string())
            return json.get<std::string>();
        if (json.is_object())
            return decodeObject(json, depth);
        if (!json.is_array())
            return {};

        Value::Array list;
        for (const Json& member : json)
            list.push_back(decode(member, depth + 1));
        return list;
    }

    static Data decodeBytes(std::string_view digits)
    {
        // Capital digits are refused as well, since encoding writes small ones. After this check
        // each find below succeeds and digits[1] exists.
        if (digits.size() % 2 != 0 || digits.find_first_not_of(kHexDigits) != std::string_view::npos)
            throw std::runtime_error("Not pairs of hexadecimal digits");

        Data bytes;
        for (; !digits.empty(); digits.remove_prefix(2))
            bytes.push_back(
                static_cast<std::uint8_t>(kHexDigits.find(digits[0]) * kHexDigits.size() + kHexDigits.find(digits[1])));
        return bytes;
    }

    static Value decodeObject(const Json& json, int depth)
    {
        const std::string tag = json.size() == 1 ? json.begin().key() : "";
        // A tag whose content has the wrong type makes get throw, which rejects the whole text and
        // not just this entry.
        if (tag == kDateTag)
            return Date(json.front().get<double>());
        if (tag == kDataTag)
            return decodeBytes(json.front().get<std::string>());

        Value::Dictionary dictionary;
        // Under the dictionary tag the inner entries are read as they are, without looking for a
        // tag among their keys, which undoes the wrapping done by the encoder.
        for (const auto& entry : (tag == kDictionaryTag ? json.front() : json).items())
            dictionary.emplace(entry.key(), decode(entry.value(), depth + 1));
        return dictionary;
    }
};

namespace {

template <class T, class Content>
std::optional<T> alternative(const Content& content)
{
    const T* const held = std::get_if<T>(&content);
    return held ? std::optional(*held) : std::nullopt;
}

} // namespace

std::optional<bool> Value::asBool() const
{
    // Flags are handled here too, because asNumber turns them into 0 or 1.
    if (const auto number = asNumber())
        return *number != 0;

    // Letter case is ignored. Other texts give nothing, so the text "2" has no truth value
    // although the number 2 is true.
    const std::string text = lowercased(asString().value_or(""));
    if (text == "yes" || text == "true" || text == "1")
        return true;
    if (text == "no" || text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<double> Value::asNumber() const
{
    if (const auto flag = alternative<bool>(_content))
        return *flag ? 1 : 0;
    return alternative<double>(_content);
}

std::optional<int> Value::asInt() const
{
    const auto number = asNumber();
    // The range is tested before the cast, which would be undefined outside it. A non-number fails
    // both comparisons and gives nothing, while -1.9 gives -1.
    if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
        return static_cast<int>(*number);
    return std::nullopt;
}

std::optional<std::string> Value::asString() const
{
    return alternative<std::string>(_content);
}

std::optional<Date> Value::asDate() const
{
    return alternative<Date>(_content);
}

std::optional<Data> Value::asData() const
{
    return alternative<Data>(_content);
}

std::optional<Value::Array> Value::asArray() const
{
    return alternative<Array>(_content);
}

std::optional<std::vector<std::string>> Value::asStrings() const
{
    const auto* const list = std::get_if<Array>(&_content);
    if (!list)
        return std::nullopt;

    std::vector<std::string> texts;
    for (const Value& member : *list) {
        if (auto text = member.asString())
            texts.push_back(std::move(*text));
    }
    return texts;
}

std::optional<Value::Dictionary> Value::asDictionary() const
{
    return alternative<Dictionary>(_content);
}

const Value& Value::operator[](std::string_view key) const
{
    // One lasting null serves every miss, so the returned reference stays valid and lookups can be
    // chained through absent keys, as in value["a"]["b"].
    static const Value nothing;
    const auto* const dictionary = std::get_if<Dictionary>(&_content);
    if (!dictionary)
        return nothing;
    const auto entry = dictionary->find(key);
    return entry == dictionary->end() ? nothing : entry->second;
}

std::string Value::toJson() const
{
    constexpr int kIndent = 2;
    // Text that is not valid UTF-8 gets replacement characters; the library's default would throw.
    return ValueCoder::encode(*this).dump(kIndent, ' ', false, ValueCoder::Json::error_handler_t::replace);
}

std::optional<Value> Value::fromJson(std::string_view json)
{
    try {
        // Value can itself be built from an optional, so the result is constructed in place to
        // leave no doubt about which conversion applies.
        return std::optional<Value>(std::in_place, ValueCoder::decode(ValueCoder::Json::parse(json), 0));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Data Value::archive() const
{
    const std::string json = toJson();
    return {json.begin(), json.end()};
}

std::optional<Value> Value::unarchive(const Data& bytes)
{
    return fromJson(std::string(bytes.begin(), bytes.end()));
}

bool Value::operator==(const Value& other) const
{
    // Kinds are compared before contents, so the flag true differs from the number 1.
    return _content == other._content;
}

} // namespace foundation
