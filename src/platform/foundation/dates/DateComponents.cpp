/*
 * Lists the components that are present, in a fixed order, for reading by people: year 2026 and
 * month 3 give "{year 2026, month 3}".
 */
#include "platform/foundation/dates/DateComponents.h"

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"

namespace foundation {

std::string DateComponents::description() const
{
    const std::pair<const char*, int> fields[] = {
        {"era", era},
        {"year", year},
        {"month", month},
        {"day", day},
        {"hour", hour},
        {"minute", minute},
        {"second", second},
        {"week", week},
        {"weekday", weekday},
        {"weekdayOrdinal", weekdayOrdinal},
        {"weekOfMonth", weekOfMonth},
        {"weekOfYear", weekOfYear},
        {"yearForWeekOfYear", yearForWeekOfYear},
    };

    std::vector<std::string> present;
    for (const auto& [name, value] : fields) {
        // Zero is a real value, so era 0 is printed; the marker for an absent component is what
        // gets skipped.
        if (value != kUndefinedComponent)
            present.push_back(format("%s %d", name, value));
    }
    // The zone comes last, as a bare name without a label.
    if (timeZone)
        present.push_back(timeZone->name());
    return format("{%@}", join(present, ", "));
}

} // namespace foundation
