/*
 * Checks how calendar settings are read, stored and announced, and how a time zone gets the name
 * of a city. The tests write raw values into the preferences domain and read them through the
 * shared settings object, or go the other way, so both sides must agree on keys and formats.
 * Selections of calendars are checked through the sets they produce, in more than one store.
 * Changes are announced after a delay, so a test has to let the environment drain before it counts
 * them.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/cities/CityDatabase.h"
#include "support/environment/TestEnvironment.h"
#include "support/store/TestStore.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/dates/TimeZoneCityNames.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

using testing::ElementsAre;

// The settings object and the raw domain look at the same stored values. Both are made after the
// environment, which is declared first for that reason.
class CalendarSettings : public testing::Test {
protected:
    TestEnvironment environment;
    const Ref<CalendarPreferences> preferences = CalendarPreferences::sharedPreferences();
    const Preferences domain{kCalendarPreferencesDomain};
};

TEST_F(CalendarSettings, MissingAndMistypedValuesReadAsDefaults)
{
    // These settings expect something other than text, so the stored value has to be passed over
    // in favour of the default. For the phone's month view that default is true.
    for (const char* key : {"WeekStart", "CalendarsExcludedFromNotifications", "EventsInPhoneMonthView"})
        domain.setValue(key, "text");
    // A switch may be stored as text: "YES" is understood and read as true.
    domain.setValue("ShowWeekNumbers", "YES");

    EXPECT_FALSE(preferences->weekStart());
    EXPECT_TRUE(preferences->calendarUUIDsExcludedFromNotifications().empty());
    EXPECT_TRUE(preferences->showEventsInPhoneMonthView());
    EXPECT_TRUE(preferences->showWeekNumbers());
    // Nothing was stored for this one; -1 stands for no view mode.
    EXPECT_EQ(preferences->lastViewMode(), -1);

    preferences->setSimulatedCurrentDate(Date(5));
    EXPECT_EQ(domain.value("SimulatedCurrentDate").asNumber(), 5);
    // Storing no date removes the value, so the raw domain reads null and not zero.
    preferences->setSimulatedCurrentDate(std::nullopt);
    EXPECT_TRUE(domain.value("SimulatedCurrentDate").isNull());
}

TEST_F(CalendarSettings, AChangeIsEchoedShortlyAfter)
{
    int echoes = 0;
    const Subscription observation = NotificationCenter::defaultCenter().addObserver(
        "com.norvale.tidewell.preference.notification.showweeknumbers", [&](const Notification&) { ++echoes; });
    // The echo must not arrive within the setter: the count is still 0 right after the call and
    // reaches 1 once pending work has run.
    preferences->setShowWeekNumbers(true);
    EXPECT_EQ(echoes, 0);
    environment.drain();
    EXPECT_EQ(echoes, 1);
}

TEST_F(CalendarSettings, TheOlderSelectionCountsUntilANewOneIsStored)
{
    const std::vector<std::string> all = {"A", "B", "C"};
    EXPECT_TRUE(preferences->deselectedCalendarIDsFromCalendars(all).empty());
    // The older value lists what was selected, the newer one what was not. "A" selected out of A,
    // B and C therefore reads as B and C deselected.
    domain.setValue("LastViewedCalendars", Value::Array{"A"});
    EXPECT_THAT(preferences->deselectedCalendarIDsFromCalendars(all), ElementsAre("B", "C"));
    // An empty list is a stored choice, different from having none. If it counted as missing, the
    // older value would apply again and B and C would stay deselected.
    preferences->setDeselectedCalendarIDs({});
    EXPECT_TRUE(preferences->deselectedCalendarIDsFromCalendars(all).empty());
}

TEST_F(CalendarSettings, ANewCalendarAlertsUntilItIsExcluded)
{
    TestStore data;
    const auto kept = data.addCalendar("Kept");
    data.addCalendar("Silenced");
    EXPECT_TRUE(preferences->areAllCalendarsNotificationEnabledInEventStore(data.store));

    // What is kept is the calendars left out, here "Silenced". That is why "Added", which is made
    // afterwards and was not in the set, still alerts.
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({kept}, data.store, EntityType::Event);
    const auto added = data.addCalendar("Added");
    EXPECT_EQ(preferences->notificationEnabledCalendarsFromEventStoreEntityType(data.store, EntityType::Event),
              (ZvCalendarSet{kept, added}));
    EXPECT_FALSE(preferences->areAllCalendarsNotificationEnabledInEventStore(data.store));

    // Another application's store names the same calendars with objects of its own.
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({data.stored(kept), data.stored(added)},
                                                                          data.otherStore(), EntityType::Event);
    // The set was stored with another store's objects and is read with this store's, so calendars
    // have to be matched by their identifiers and not by object.
    EXPECT_EQ(preferences->notificationEnabledCalendarsFromEventStoreEntityType(data.store, EntityType::Event),
              (ZvCalendarSet{kept, added}));
}

TEST_F(CalendarSettings, SilencingCalendarsKeepsTheRemindersListsSilencedAndTheOtherWayRound)
{
    TestStore data;
    const auto work = data.addCalendar("Work");
    const auto home = data.addCalendar("Home");
    const auto errands = data.addReminderList("Errands");
    const auto shopping = data.addReminderList("Shopping");
    // Leaves out "Errands" among the reminder lists. The event calls that follow leave out "Work"
    // and then let it back in, and neither may touch what was stored for the other kind.
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({shopping}, data.store, EntityType::Reminder);
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({home}, data.store, EntityType::Event);
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({home, work}, data.store, EntityType::Event);
    EXPECT_EQ(preferences->notificationEnabledCalendarsFromEventStoreEntityType(data.store, EntityType::Reminder),
              (ZvCalendarSet{shopping}));

    // The same the other way round: "Work" is left out first, then all reminder lists are let back
    // in, and "Work" must stay silent.
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({home}, data.store, EntityType::Event);
    preferences->setNotificationEnabledCalendarsUsingEventStoreEntityType({errands, shopping}, data.store,
                                                                          EntityType::Reminder);
    EXPECT_EQ(preferences->notificationEnabledCalendarsFromEventStoreEntityType(data.store, EntityType::Event),
              (ZvCalendarSet{home}));
}

TEST_F(CalendarSettings, AZoneIsNamedByTheCityThatWasChosenForIt)
{
    // Without a choice, the city comes from the zone's own name. In the Etc zones the sign runs
    // opposite to everyday use, so "Etc/GMT+5" lies behind GMT and is shown as "GMT-5".
    const TimeZone berlin = zoneNamed("Europe/Berlin");
    EXPECT_EQ(cityName(berlin), "Berlin");
    EXPECT_EQ(cityName(TimeZone::gmt()), "GMT");
    // A zone without a city reads as people say it.
    for (const auto& [zone, name] : {std::pair{"Etc/UTC", "UTC"},
                                     {"Etc/GMT", "GMT"},
                                     {"Etc/GMT+5", "GMT-5"},
                                     {"Etc/GMT-10", "GMT+10"},
                                     {"UTC", "UTC"}})
        EXPECT_EQ(cityName(zoneNamed(zone)), name) << zone;

    // Stores a chosen city directly in the calendar domain. Choosing the same city again changes
    // nothing, so the separate time zone domain must not come into being.
    domain.setValue(TimeZoneKey, City{.name = "Bonn", .timeZoneName = berlin.name()}.record());
    setCityName(berlin, "Bonn");
    EXPECT_FALSE(Preferences(ZvTimeZoneDomain).exists());

    // A choice for another zone must not displace the one for Berlin, which still reads "Bonn"
    // from the record stored above.
    setCityName(TimeZone::system(), "Boston");
    EXPECT_EQ(cityName(TimeZone::system()), "Boston");
    EXPECT_EQ(cityName(berlin), "Bonn");
    // Replaces the city for this zone alone; the system zone keeps "Boston".
    setCityName(berlin, "Potsdam");
    EXPECT_EQ(cityName(berlin), "Potsdam");
    EXPECT_EQ(cityName(TimeZone::system()), "Boston");
}

} // namespace
} // namespace vesprane
