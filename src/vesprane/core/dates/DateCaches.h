#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/foundation/dates/DateIntervalFormatter.h"
#include "platform/foundation/text/NumberFormatter.h"
#include "vesprane/core/dates/TodayInvalidationTimerWrapper.h"

#include <map>
#include <mutex>
#include <variant>

namespace vesprane {

struct DateStyles {
    DateFormatterStyle date = DateFormatterStyle::None;
    DateFormatterStyle time = DateFormatterStyle::None;

    auto operator<=>(const DateStyles&) const = default;
};

/// Names a format: by its kind, by styles, or by a template that is a literal.
using DateFormatName = std::variant<DatePatternKind, DateStyles, std::string_view>;

/// How the locale writes the hour.
struct TimeLayout {
    bool shows24Hours = false;
    bool designatorIsBeforeHour = false;
    bool hasSpaceBesideDesignator = false;
};

/// All that is kept for one locale. Each part is made on first use.
struct LocaleCaches {
    /// Callers pass the zone with each date, so a formatter never holds a stale one.
    const DateFormatter& formatter(const DateFormatName& name);

    const Locale locale = Locale::current();
    std::map<DateFormatName, DateFormatter> formatters;
    std::map<std::string, DateIntervalFormatter, std::less<>> intervalFormatters;
    std::optional<TimeLayout> timeLayout;
    std::vector<std::string> hourLabels;
    std::optional<NumberFormatter> numberFormatter;
    std::map<long, std::string> dayNumbers;
};

/// What the date and number functions share, and the one place where it is dropped when the locale, a zone or the week
/// start changes. Private to the core; usable from any thread.
class DateCaches {
public:
    struct Today {
        DateComponents components;
        Date start;
    };

    static DateCaches& shared();

    DateCaches();

    /// Runs `use` while no other thread can touch the caches; nothing in them may be kept beyond it.
    template <class Use>
    static auto withLocale(const Use& use)
    {
        DateCaches& caches = shared();
        const std::lock_guard lock(caches._localeMutex);
        if (!caches._localeCaches)
            caches._localeCaches.emplace();
        return use(*caches._localeCaches);
    }

    /// Empty without a date.
    static std::string stringFromDate(std::optional<Date> date, const DateFormatName& format, const TimeZone& timeZone);
    static std::string pattern(const DateFormatName& format);

    Today today();
    /// Nothing when today has not been worked out since it was last dropped.
    std::optional<Today> cachedToday();
    void invalidateToday();
    const Ref<TodayInvalidationTimerWrapper>& todayTimer() const { return _todayTimer; }

private:
    friend void InvalidateFormatter(DateCaches& caches);
    friend void CalComputeTodayCachesIfNeeded(DateCaches& caches, std::unique_lock<std::mutex>& lock);

    std::recursive_mutex _localeMutex;
    std::optional<LocaleCaches> _localeCaches;

    /// Guarded by `TodayMutex`.
    std::optional<Today> _today;

    const Ref<TodayInvalidationTimerWrapper> _todayTimer = make<TodayInvalidationTimerWrapper>();
    std::vector<Subscription> _observations;
};

} // namespace vesprane
