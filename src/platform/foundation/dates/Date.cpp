/*
 * Supplies the clock reading and log text that Date declares.
 */
#include "platform/foundation/dates/Date.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/dates/CivilTime.h"
#include "platform/foundation/text/Format.h"

namespace foundation {

Date Date::now()
{
    return Environment::current().now();
}

std::string Date::description() const
{
    // Read without a zone, as absolute time already counts UTC seconds; fractions round down.
    const cctz::civil_second time = civilTime(_absoluteTime);
    return format("%04d-%02d-%02d %02d:%02d:%02d +0000", time.year(), time.month(), time.day(), time.hour(),
                  time.minute(), time.second());
}

} // namespace foundation
