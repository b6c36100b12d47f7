#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/foundation/text/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// Writes a range of dates without repeating what its ends share: "Mar 8 – 14, 2026". Use one from one thread at a
/// time.
class DateIntervalFormatter {
public:
    /// The skeleton names the fields, as "yMMMd" does.
    DateIntervalFormatter(std::string_view skeleton, const Locale& locale);
    ~DateIntervalFormatter();

    /// Empty after a failure.
    std::string stringFromDates(Date start, Date end, const TimeZone& timeZone);

    /// The range's text, and the byte offsets of what stands between its two ends when they read apart.
    struct Parts {
        std::string text;
        std::optional<std::pair<std::size_t, std::size_t>> separator;
    };
    /// An empty text after a failure.
    Parts partsFromDates(Date start, Date end, const TimeZone& timeZone);

    /// ICU's code for the failure of the construction or of the latest call, or 0.
    int errorCode() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace foundation
