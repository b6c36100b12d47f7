/*
 * Translates between the set of ticked calendars and the preferences, which store the opposite:
 * the identifiers of those left out. Reading and writing both walk the store's event calendars,
 * and a subscribed model reads the choice again at each change notification.
 */
#include "demo/Choices.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/model/CalendarModel.h"

#include <algorithm>

namespace demo {

ZvCalendarSet shownCalendars(const Ref<ZvEventStore>& store)
{
    const auto all = store->calendarsForEntityType(EntityType::Event);
    std::vector<std::string> identifiers;
    for (const auto& calendar : all)
        identifiers.push_back(calendar->calendarIdentifier());
    const auto deselected = CalendarPreferences::sharedPreferences()->deselectedCalendarIDsFromCalendars(identifiers);
    ZvCalendarSet shown;
    for (const auto& calendar : all) {
        if (std::ranges::find(deselected, calendar->calendarIdentifier()) == deselected.end())
            shown.insert(calendar);
    }
    return shown;
}

void setShownCalendars(const Ref<ZvEventStore>& store, const ZvCalendarSet& calendars)
{
    // With calendars A, B and C in the store and A and C in the set, the list becomes just B.
    std::vector<std::string> deselected;
    for (const auto& calendar : store->calendarsForEntityType(EntityType::Event)) {
        if (!calendars.contains(calendar))
            deselected.push_back(calendar->calendarIdentifier());
    }
    CalendarPreferences::sharedPreferences()->setDeselectedCalendarIDs(deselected);
}

Subscription selectShownCalendars(const Ref<CalendarModel>& model)
{
    CalendarModel* const target = model.get();
    // Captures a plain pointer, because a `Ref` held by the observer would keep the model alive
    // for as long as the subscription.
    const auto select = [target] { target->setSelectedCalendars(shownCalendars(target->eventStore())); };
    // The observer hears only of later changes, so the present choice is applied here.
    select();
    return NotificationCenter::defaultCenter().addObserver(CalendarPreferencesNotification_SelectedCalendarsChanged,
                                                           weakly(target, select));
}

bool offersTimeZone()
{
    return !CalendarPreferences::sharedPreferences()->viewedTimeZoneAutomatic();
}

} // namespace demo
