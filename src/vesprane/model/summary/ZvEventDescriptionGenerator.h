#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <optional>
#include <vector>

namespace vesprane {

/// Posted by a generator when another card has become the user's own, so that sentences that name the user are stale.
inline constexpr const char* ZvEventDescriptionWasInvalidatedNotification =
    "ZvEventDescriptionWasInvalidatedNotification";

/// Writes the sentences of a day's summary: what comes next, whose birthday it is, and how tomorrow looks. The wording
/// varies by chance.
class ZvEventDescriptionGenerator final : public Object {
public:
    using Events = std::vector<Ref<ZvEvent>>;

    ZvEventDescriptionGenerator();

    /// For the events that start together next; nothing for none.
    std::optional<std::string> naturalLanguageDescriptionForUpcomingEventsFirstInDay(const Events& events,
                                                                                     bool firstInDay) const;

    /// Nothing when none of the people has a name.
    std::optional<std::string> naturalLanguageDescriptionForBirthdayEvents(const Events& events);

    /// For tomorrow's events in the order of their starts; today's do not change it. It may add a remark, though never
    /// the same one three days running.
    std::string tomorrowSnippetForUpcomingEventsWithTodayEvents(const Events& events, const Events& todayEvents) const;

private:
    void _contactsChanged();

    std::atomic<std::int32_t> _meCardID = kNoPersonID;
    Subscription _contactsObservation;
};

} // namespace vesprane
