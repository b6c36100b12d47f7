/*
 * Looks up a locale's conventions in ICU once, in the constructor, and keeps them in an immutable
 * record that copies of the Locale share. The accessors only read that record, so they need no
 * lock.
 */
#include "platform/foundation/text/Locale.h"

#include "platform/foundation/Environment.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace foundation {

struct Locale::Facts {
    std::string identifier;
    std::string languageCode;
    std::string countryCode;
    bool isRightToLeft;
    int firstWeekday;
    int minimumDaysInFirstWeek;
};

Locale::Locale(std::string_view identifier)
{
    // The view may lack a terminating zero, hence the copy. ICU normalizes the name, so "de-DE" is
    // stored as "de_DE" and both spellings compare equal.
    const icu::Locale locale = icu::Locale::createFromName(std::string(identifier).c_str());
    UErrorCode status = U_ZERO_ERROR;
    // The calendar serves only to read the week rules, on which the time zone has no influence.
    // ICU numbers Sunday as 1.
    const icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), locale, status);
    _facts = std::make_shared<const Facts>(Facts{locale.getName(), locale.getLanguage(), locale.getCountry(),
                                                 locale.isRightToLeft() != 0, calendar.getFirstDayOfWeek(status),
                                                 calendar.getMinimalDaysInFirstWeek()});
}

Locale Locale::current()
{
    return Environment::current().locale();
}

Locale Locale::posix()
{
    // Initialized on first use, once even when several threads arrive together.
    static const Locale locale("en_US_POSIX");
    return locale;
}

const std::string& Locale::identifier() const
{
    return _facts->identifier;
}

const std::string& Locale::languageCode() const
{
    return _facts->languageCode;
}

const std::string& Locale::countryCode() const
{
    return _facts->countryCode;
}

bool Locale::isRightToLeft() const
{
    return _facts->isRightToLeft;
}

int Locale::firstWeekday() const
{
    return _facts->firstWeekday;
}

int Locale::minimumDaysInFirstWeek() const
{
    return _facts->minimumDaysInFirstWeek;
}

} // namespace foundation
