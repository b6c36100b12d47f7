/*
 * Describes the sample's accounts and calendars and creates them on demand. sampleCalendar does
 * the work: it looks up the description, finds or adds the source, then finds or adds the calendar
 * in it. Filling a new store is just a call of it for each description, and later callers use the
 * same function to get a calendar back. Sources and calendars are recognized by title, the sample
 * as a whole by an account identifier.
 */
#include "demo/sample/SampleCalendars.h"

#include "demo/sample/SamplePeople.h"
#include "platform/foundation/Log.h"
#include "platform/services/accounts/LocalAccountStore.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/ZvAccountProvider.h"

#include <algorithm>
#include <map>

namespace demo {
namespace {

// These identifiers tie the saved accounts to their sources. hasSampleAccounts looks for the
// personal one, so a changed value makes an already filled store look new.
constexpr const char* kPersonalAccount = "sample.personal";
constexpr const char* kOfficeAccount = "sample.office";

struct Description {
    SourceRecord source;
    CalendarRecord calendar;
};

SourceRecord server(const char* title, const char* account)
{
    return {title, SourceType::CalDAV, account, ZvSourceConstraints::server()};
}

// Starts from no permissions and opens events alone, so such a source takes no reminders. It has
// no account identifier either.
SourceRecord readOnlySource(const char* title, SourceType type)
{
    ZvSourceConstraints constraints = ZvSourceConstraints::none();
    constraints.allowsEvents = true;
    return {.title = title, .type = type, .constraints = constraints};
}

CalendarRecord ownCalendar(const char* title, const char* color)
{
    return {.title = title,
            .color = color,
            .supportedAvailabilities = AvailabilityMask::All,
            .canBeShared = true,
            .canBePublished = true};
}

// Works on its own copy. The flag is per source, so one calendar of each account gets it: Home in
// the personal one and Work in the office one.
CalendarRecord asDefault(CalendarRecord calendar)
{
    calendar.isDefaultCalendarForSource = true;
    return calendar;
}

CalendarRecord familyCalendar()
{
    const auto sharee = [](const char* name, ShareeStatus status, ShareeAccessLevel access) {
        return ShareeRecord{.name = name, .emailAddress = sampleAddress(name), .status = status, .accessLevel = access};
    };
    CalendarRecord calendar = ownCalendar("Family", kSymbolicColorPurple);
    calendar.sharingStatus = SharingStatus::SharedByUser;
    calendar.sharees = {sharee("Alex Rivers", ShareeStatus::Accepted, ShareeAccessLevel::ViewAndEdit),
                        sharee("June Rivers", ShareeStatus::Pending, ShareeAccessLevel::ViewOnly)};
    return calendar;
}

// Built afresh on each call, so a caller may change what it takes out. Every SampleCalendar value
// needs a row, because at() throws for one that is absent.
std::map<SampleCalendar, Description> descriptions()
{
    // The calendars of an account repeat the same source record. The first to be created adds the
    // source, and the others then find it by its title, so two sources must not share a title.
    const SourceRecord personal = server("Skyfold", kPersonalAccount);
    const SourceRecord office = server("Larkspur Studio", kOfficeAccount);
    return {
        {SampleCalendar::Home, {personal, asDefault(ownCalendar("Home", kSymbolicColorOrange))}},
        {SampleCalendar::Family, {personal, familyCalendar()}},
        {SampleCalendar::Fitness, {personal, ownCalendar("Fitness", kSymbolicColorGreen)}},
        {SampleCalendar::BookClub,
         {personal,
          {.title = "Book Club",
           .color = kSymbolicColorBrown,
           .sharingStatus = SharingStatus::SharedWithUser,
           .sharedOwnerName = "Maya Lindqvist",
           .sharedOwnerEmail = sampleAddress("Maya Lindqvist")}}},
        {SampleCalendar::Errands,
         {personal, {.title = "Errands", .color = kSymbolicColorOrange, .allowedEntityTypes = EntityMask::Reminders}}},
        {SampleCalendar::Work, {office, asDefault(ownCalendar("Work", kSymbolicColorBlue))}},
        {SampleCalendar::Studio, {office, ownCalendar("Studio", kSymbolicColorRed)}},
        {SampleCalendar::CityEvents,
         {readOnlySource("Subscribed", SourceType::Subscribed),
          {.title = "City Events", .color = kSymbolicColorYellow}}},
        {SampleCalendar::Birthdays,
         {readOnlySource("Other", SourceType::Birthdays),
          {.title = "Birthdays", .color = "#8295AF", .isImmutable = true}}},
    };
}

Ref<ZvSource> sourceTitled(const Ref<ZvEventStore>& store, const std::string& title)
{
    const auto sources = store->sources();
    const auto found = std::ranges::find(sources, title, &ZvSource::title);
    return found == sources.end() ? nullptr : *found;
}

} // namespace

// Asks by identifier rather than title, so a renamed source still counts.
bool hasSampleAccounts(const Ref<ZvEventStore>& store)
{
    return std::ranges::count(store->sources(), kPersonalAccount, &ZvSource::externalID) > 0;
}

void addSampleCalendars(const Ref<ZvEventStore>& store)
{
    LocalAccountStore::saveAccount({kPersonalAccount, "Skyfold", "Skyfold"});
    LocalAccountStore::saveAccount({kOfficeAccount, "Larkspur Studio", "CalDAV"});
    // A map runs in key order, here the order of the enum, so Home is created first and Birthdays
    // last. That also sets the order in which the calendars of a source ask for their display
    // position.
    for (const auto& [which, description] : descriptions())
        sampleCalendar(store, which);
    // Home exists by now, so this call finds it instead of adding a second one.
    if (const auto error = store->setDefaultCalendar(EntityType::Event, sampleCalendar(store, SampleCalendar::Home)))
        logToConsole("The sample's default calendar was not set: %@", error);
}

// Safe to call repeatedly as far as duplicates go: a calendar is added only if the source has none
// of that title. One that is found comes back with whatever color and sharing it has now.
Ref<ZvCalendar> sampleCalendar(const Ref<ZvEventStore>& store, SampleCalendar which)
{
    Description wanted = descriptions().at(which);
    ZvAccountProvider provider(store);
    Ref<ZvSource> source = sourceTitled(store, wanted.source.title);
    if (!source)
        source = provider.addSource(wanted.source);

    // Errands takes reminders alone and so has to be sought among the reminder calendars. Sought
    // among the event calendars it would be missed, and each call would add another.
    const bool holdsEvents = includes(wanted.calendar.allowedEntityTypes, EntityType::Event);
    for (const auto& calendar :
         source->calendarsForEntityType(holdsEvents ? EntityType::Event : EntityType::Reminder)) {
        if (calendar->title() == wanted.calendar.title)
            return calendar;
    }
    // The position depends on what the source holds already, so it cannot be part of the fixed
    // description.
    wanted.calendar.displayOrder = source->displayOrderForNewCalendar();
    return provider.addCalendar(source, wanted.calendar);
}

} // namespace demo
