#pragma once

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Url.h"

#include <optional>
#include <string_view>
#include <vector>

namespace foundation {

/// What a detector looks for; combine with `|`.
enum class DetectedDataType : unsigned { Address = 16, Link = 32, PhoneNumber = 2048 };

constexpr DetectedDataType operator|(DetectedDataType a, DetectedDataType b)
{
    return static_cast<DetectedDataType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct DetectedData {
    DetectedDataType type;
    TextRange range;
    /// What a tap opens: the link itself, or a "mailto:", "tel:" or "geo:" URL.
    std::optional<Url> url;
};

/// Finds street addresses, links (e-mail addresses among them) and phone numbers in running text.
class DataDetector {
public:
    explicit DataDetector(DetectedDataType types) : _types(types) {}

    /// In the order of the text, and never overlapping.
    std::vector<DetectedData> matchesInString(std::string_view text) const;

private:
    DetectedDataType _types;
};

} // namespace foundation
