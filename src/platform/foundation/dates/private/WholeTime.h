#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <limits>

namespace foundation {

/// Where a formatted time lies in its text, from the first of its clock fields to the end of the last, so that the
/// spaces inside it can be made to hold. A line may then end before or after a time, never between its hour, its
/// minutes and its day period, in any locale and in any text that writes one.
class WholeTime {
public:
    /// Takes in a field of ICU's date formats; only the hour, the minutes, the seconds and the day period count.
    void addField(int32_t field, int32_t start, int32_t limit);

    /// The text with each breakable space inside the time replaced by one that holds.
    void applyTo(icu::UnicodeString& text) const;

private:
    int32_t _start = std::numeric_limits<int32_t>::max();
    int32_t _limit = -1;
};

} // namespace foundation
