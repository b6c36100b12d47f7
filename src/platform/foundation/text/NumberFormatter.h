#pragma once

#include "platform/foundation/text/Locale.h"

#include <cstdint>
#include <memory>
#include <string>

namespace foundation {

enum class NumberFormatterStyle {
    /// Whole numbers without grouping: 1235.
    None = 0,
    /// 1,234.5
    Decimal = 1,
};

/// Writes numbers with a locale's digits and separators. Safe to use from any thread.
class NumberFormatter {
public:
    explicit NumberFormatter(NumberFormatterStyle style = NumberFormatterStyle::None,
                             const Locale& locale = Locale::current());

    std::string stringFromNumber(double number) const;

private:
    struct State;
    std::shared_ptr<const State> _state;
};

/// A file's size: "12 bytes", "340 kB", "1.2 MB", the unit in the language of the texts and the amount in the current
/// locale's digits and separators ("1,2 MB" in German while the texts are English).
std::string stringForByteCount(std::int64_t bytes);

} // namespace foundation
