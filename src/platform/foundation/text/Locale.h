#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace foundation {

/// A language and the conventions of a region. Cheap to copy and safe to use from any thread.
class Locale {
public:
    /// From an identifier such as "de_DE" or "de-DE".
    explicit Locale(std::string_view identifier);

    /// The environment's locale as it is now; ask again after `CurrentLocaleDidChangeNotification`.
    static Locale current();

    /// For texts that programs read: it is the same everywhere.
    static Locale posix();

    const std::string& identifier() const;
    const std::string& languageCode() const;
    const std::string& countryCode() const;
    bool isRightToLeft() const;

    /// 1 is Sunday and 7 is Saturday.
    int firstWeekday() const;
    int minimumDaysInFirstWeek() const;

    std::string description() const { return identifier(); }
    bool operator==(const Locale& other) const { return identifier() == other.identifier(); }

private:
    struct Facts;
    std::shared_ptr<const Facts> _facts;
};

} // namespace foundation
