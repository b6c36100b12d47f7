#pragma once

#include "platform/foundation/text/Locale.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

// Conversions to and from ICU's types, private to the foundation's sources.
namespace foundation {

inline icu::StringPiece icuPiece(std::string_view text)
{
    return {text.data(), static_cast<int32_t>(text.size())};
}

inline icu::UnicodeString icuString(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icuPiece(text));
}

inline std::string utf8String(const icu::UnicodeString& text)
{
    std::string utf8;
    return text.toUTF8String(utf8);
}

/// The locale with the Gregorian calendar, whichever its region prefers.
inline icu::Locale icuLocale(const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale converted(locale.identifier().c_str());
    converted.setKeywordValue("calendar", "gregorian", status);
    return converted;
}

} // namespace foundation
