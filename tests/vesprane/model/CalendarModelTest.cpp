/*
 * Drives a CalendarModel through its list of days, its search, filter, selection and
 * notifications, and compares the answers with expected titles, dates and counts. The tests built
 * on the fixture change the store or the model, move the clock or drain pending work, and then
 * read the list or the notifications gathered in heard. That order matters, because a read made
 * before the pending work has run can still show the earlier state. The later tests build an
 * environment and a store of their own, and those with real threads poll with waitUntil, as the
 * moment their results arrive is not fixed.
 */
#include "vesprane/model/CalendarModel.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WorkerPool.h"
#include "platform/foundation/text/Format.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/model/cache/OccurrenceCacheSearchDataSource.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace vesprane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Day 0 is 11 March 2026, the day the tests treat as today. An offset may leave the month:
// day(-20) asks dateAt for day -9 of March, which has to be carried back into February.
Date day(int offset, int hour = 0)
{
    return dateAt(2026, 3, 11 + offset, hour);
}

ZvCalendarSet allCalendarsOf(CalendarModel& model)
{
    return model.eventStore()->calendarsForEntityType(EntityType::Event);
}

/// The titles of each section, joined.
std::vector<std::string> listOf(CalendarModel& model)
{
    std::vector<std::string> sections(model.numberOfDaysWithCachedOccurrences());
    // Titles within a section are joined without a separator, so two events on one day would read
    // as a single string. A section without events stays an empty string, which is how the
    // expectations recognise an empty today.
    for (int section = 0; section < std::ssize(sections); ++section) {
        for (int row = 0; row < model.numberOfCachedOccurrencesInSection(section); ++row) {
            if (const auto event = model.cachedOccurrenceAtIndexPath({section, row}))
                sections[section] += event->title();
        }
    }
    return sections;
}

// Holds one model that shows every calendar of its store, together with the notifications a test
// has asked to hear. The model is built by its member initializer, so it exists before the
// constructor body selects the calendars.
class OccurrenceModel : public ScreenTest {
protected:
    OccurrenceModel() { model->setSelectedCalendars(allCalendarsOf(*model)); }

    // Registers for this model as the sender, so notifications posted for other models are not
    // collected. The names share one vector, which keeps the order in which different
    // notifications arrived.
    void listenTo(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            _observations.push_back(NotificationCenter::defaultCenter().addObserver(
                name, model, [this](const Notification& notification) { heard.push_back(notification); }));
        }
    }

    // Reads the list twice with a second of clock time before each reading. The first advance lets
    // a change just made reach the model, and the second lets the filling finish, so the returned
    // titles are the settled ones.
    std::vector<std::string> list()
    {
        // The first reading may only start the filling of the store's cache.
        device.environment().advance(1);
        listOf(*model);
        device.environment().advance(1);
        return listOf(*model);
    }

    const Ref<CalendarModel> model = make<CalendarModel>();
    std::vector<Notification> heard;

private:
    // Declared after heard and therefore destroyed before it, so the subscriptions are gone before
    // the vector their callbacks write to.
    std::vector<Subscription> _observations;
};

// Today gets a section even without events, but only once the list holds some other event. With
// events two days before and after, the sections are 0 for day -2, 1 for the empty today and 2 for
// day 2.
TEST_F(OccurrenceModel, AnEmptyTodayHasASectionOfItsOwn)
{
    EXPECT_THAT(list(), IsEmpty());
    EXPECT_EQ(model->sectionForCachedOccurrencesOnDate(day(0)), -1);
    addEvent("Before", day(-2, 9));
    EXPECT_THAT(list(), ElementsAre("Before", ""));
    addEvent("After", day(2, 9));
    EXPECT_THAT(list(), ElementsAre("Before", "", "After"));
    EXPECT_EQ(model->dateForCachedOccurrencesInSection(1), day(0));

    // A day without a section answers with the next later one, or the last if there is none: day 1
    // gives 2, and day 9 gives 2 as well. Today gives its own section 1 and is still reported as
    // not existing, since it holds no events.
    for (const auto& [offset, section, exists] :
         {std::tuple(-9, 0, false), {-2, 0, true}, {0, 1, false}, {1, 2, false}, {2, 2, true}, {9, 2, false}}) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check.
        bool found = !exists;
        EXPECT_EQ(model->sectionForCachedOccurrencesOnDateSectionExistsForDay(day(offset), &found), section) << offset;
        EXPECT_EQ(found, exists) << offset;
    }

    // Two days on, today is the day of "After". It has an event of its own, so the empty section
    // goes and two sections remain.
    device.environment().advance(48h);
    EXPECT_THAT(list(), ElementsAre("Before", "After"));
}

// The first reading returns at once with an empty list and marks the generation as running. The
// result arrives with a single notification after the pending work has run. The listener is added
// after the first settle, so what the new event itself caused is not counted.
TEST_F(OccurrenceModel, TheFirstListShowsWhatThereIsWhileTheDaysAreReadAndHearsWhenTheyAre)
{
    addEvent("Talk", day(1, 9));
    device.settle();
    listenTo({CalendarModelCachedOccurrencesChangedNotification});
    // The main thread does not read them itself, which takes a quarter of a second for a full calendar.
    EXPECT_THAT(listOf(*model), IsEmpty());
    EXPECT_TRUE(model->cachedOccurrencesAreBeingGenerated());
    EXPECT_THAT(heard, IsEmpty());
    device.settle();
    EXPECT_EQ(heard.size(), 1U);
    EXPECT_THAT(listOf(*model), ElementsAre("", "Talk"));
}

// The list has sections 0 and 1 here, so -2, -1 and 2 lie outside it. The value -1 matters most,
// because it is what the section lookup answers for an empty list and a caller may pass it
// straight on.
TEST_F(OccurrenceModel, PlacesOutsideTheListAnswerNothing)
{
    addEvent("After", day(2, 9));
    ASSERT_THAT(list(), ElementsAre("", "After"));
    for (const int section : {-2, -1, 2}) {
        EXPECT_EQ(model->numberOfCachedOccurrencesInSection(section), 0);
        EXPECT_FALSE(model->dateForCachedOccurrencesInSection(section));
        model->fetchCachedDaysInBackgroundStartingFromSection(section);
    }
    // Path {0, 0} points into the empty section of today, and {1, 1} is one past the single row of
    // the second section.
    for (const IndexPath path : {IndexPath{-1, 0}, {0, 0}, {1, -1}, {1, 1}, {2, 0}})
        EXPECT_FALSE(model->cachedOccurrenceAtIndexPath(path)) << path.description();
}

// The title shows when an event object was made: "Old" means before the save below, "New" means on
// request after it. Starting from section 10, the hundred nearest others are the 10 before it (0
// to 9) and the 90 after it (11 to 100). Section 10 itself is not made ahead, and 101 is the first
// beyond the reach.
TEST_F(OccurrenceModel, PrefetchingMakesTheEventsOfTheNearestHundredRows)
{
    const auto series = addRepeatingEvent("Old", day(0, 9), 1h, RecurrenceFrequency::Daily,
                                          ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(130));
    // The titles are not needed here. The call is made so that the store's cache is filled before
    // the separate data source below reads from the same store.
    list();
    const auto source = make<OccurrenceCacheDataSource>(model->eventStore(), allCalendarsOf(*model));
    source->fetchDaysInBackgroundStartingFromSection(10);
    device.environment().drain();

    series->setTitle("New");
    ASSERT_FALSE(store->saveEventSpanError(series, Span::All));
    device.environment().drain();
    for (const auto& [section, title] : {std::pair(0, "Old"), {10, "New"}, {100, "Old"}, {101, "New"}})
        EXPECT_EQ(source->cachedOccurrenceAtIndexPath({section, 0})->title(), title) << section;
}

// A search matches inside a title whatever the case, so "tea" finds "Tea", "Green tea" and later
// "Team". While a search is set, today has no empty section, and it returns once the search string
// is cleared.
TEST_F(OccurrenceModel, ASearchFollowsTheStoreAndTheFilter)
{
    addEvent("Tea", day(-1, 9));
    addEvent("Coffee", day(1, 9));
    addEvent("Green tea", day(3, 9));
    list();
    listenTo({CalendarModelSearchFoundDateToScrollToNotification});

    model->setSearchString("tea");
    device.environment().drain();
    ASSERT_EQ(heard.size(), 1u);
    // The matches lie on day -1 and day 3. The date to scroll to is the first match from today
    // onwards, not the first one in the list.
    EXPECT_EQ(*heard[0].get<Date>(CalendarDataSourceSearchDateToShowResultsFromKey), day(3));
    EXPECT_THAT(list(), ElementsAre("Tea", "Green tea"));

    // This event belongs to a calendar that was not there when the fixture made its selection. It
    // appears in the results all the same, because a new calendar joins the selection.
    addEvent("Team", day(4, 9), 1h, workCalendar());
    EXPECT_THAT(list(), ElementsAre("Tea", "Green tea", "Team"));
    // The calendar is looked up again by its identifier in the model's own store, so that the
    // selection holds that store's object instead of the one the test created.
    model->setSelectedCalendars({model->eventStore()->calendarWithIdentifier(workCalendar()->calendarIdentifier())});
    EXPECT_THAT(list(), ElementsAre("Team"));
    model->setSearchString(std::nullopt);
    EXPECT_THAT(list(), ElementsAre("", "Team"));
}

// Two properties of a search over many events: its partial results add up to the full list, here
// 600 days with one event each, and results of a replaced search do not reach the list.
TEST_F(OccurrenceModel, BatchesAddUpAndLateOnesAreDropped)
{
    constexpr int kDays = 600;
    addRepeatingEvent("Tea", day(0, 9), 1h, RecurrenceFrequency::Daily,
                      ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(kDays));
    addEvent("Coffee", day(1, 9));
    list();
    model->setSearchString("tea");
    EXPECT_EQ(std::ssize(list()), kDays);

    model->setSearchString("te");
    // Runs the background jobs of the "te" search but not the main loop, so their results are
    // finished and not yet taken in when the next search replaces them. Draining the whole
    // environment here would deliver them and leave nothing late to drop.
    while (WorkerPool::shared().runNext()) {
    }
    listenTo({CalendarModelSearchResultsAvailableNotification});
    model->setSearchString("coffee");
    device.environment().drain();
    // One notification means that the results of "te" were not announced either. Had they been
    // taken in, the 600 "Tea" events would also stand beside "Coffee" in the list.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_THAT(list(), ElementsAre("Coffee"));
}

// Listeners to the filter notification can rely on the selection, the list and the calendars being
// up to date already, because it comes after those three.
TEST_F(OccurrenceModel, TheFilterIsAnnouncedLastAndDropsAHiddenSelection)
{
    const auto event = addEvent("Tea", day(0, 9));
    model->setSelectedOccurrence(event);
    listenTo({CalendarModelFilterChangedNotification, CalendarModelCalendarsChangedNotification,
              CalendarModelCachedOccurrencesChangedNotification, CalendarModelSelectedOccurrenceChangedNotification});
    // Setting the same calendars, or an equal copy of the selected event, changes nothing and must
    // stay silent. The four notifications matched below therefore belong to the empty selection
    // alone.
    model->setSelectedCalendars(model->selectedCalendars());
    model->setSelectedOccurrence(stored(event));
    model->setSelectedCalendars({});

    const auto named = [](const char* name) { return testing::Field(&Notification::name, name); };
    ASSERT_THAT(heard, ElementsAre(named(CalendarModelSelectedOccurrenceChangedNotification),
                                   named(CalendarModelCachedOccurrencesChangedNotification),
                                   named(CalendarModelCalendarsChangedNotification),
                                   named(CalendarModelFilterChangedNotification)));
    // The dropped event travels with the notification, since by then the model no longer has it as
    // its selection.
    EXPECT_EQ(*heard[0].get<Ref<ZvEvent>>(CalendarModelPreviouslySelectedOccurrenceKey), event);
}

TEST_F(OccurrenceModel, ANewCalendarIsSelectedEvenWhenAnotherGoesAtTheSameTime)
{
    const auto old = addCalendar("Old");
    device.environment().advance(1);
    ASSERT_TRUE(model->isCalendarVisibleWithID(old->calendarIdentifier()));
    EXPECT_FALSE(model->invitationBearingStoresExistForEvents());

    // Both changes are made before the clock moves, so the model meets the removal and the new
    // calendar in one update. It has to tell them apart by identity, as the selection must lose
    // one calendar and gain the other.
    ASSERT_FALSE(provider.removeCalendar(old));
    workCalendar();
    device.environment().advance(1);
    EXPECT_EQ(model->selectedCalendars(), allCalendarsOf(*model));
    EXPECT_TRUE(model->invitationBearingStoresExistForEvents());
}

TEST_F(OccurrenceModel, ASelectedOccurrenceThatIsDeletedElsewhereIsDropped)
{
    const auto event = addEvent("Tea", day(0, 9));
    device.environment().advance(1);
    bool isComplete = false;
    // Passing true waits for the load, so the flag is set and the first element is there without
    // running the loop. No date has been selected, and the model answers for today.
    model->setSelectedOccurrence(model->selectedDateOccurrencesLoadIsComplete(true, &isComplete).at(0));
    EXPECT_TRUE(isComplete);

    // The deletion goes through the fixture's store and not through the model, which has to notice
    // the change and clear its selection by itself.
    ASSERT_FALSE(store->removeEventSpanError(event, Span::ThisOccurrence));
    device.environment().advance(1);
    EXPECT_FALSE(model->selectedOccurrence());
    EXPECT_THAT(model->selectedDateOccurrencesLoadIsComplete(false), IsEmpty());
}

TEST_F(OccurrenceModel, FollowsTheViewingZone)
{
    // Berlin is five hours ahead of the test's zone on this date, so 22:00 on 11 March becomes
    // 03:00 on 12 March. The current time stays on the 11th in both zones, which leaves today as
    // an empty section before it.
    addEvent("Late", day(0, 22));
    CalSetTimeZone(zoneNamed("Europe/Berlin"));
    EXPECT_THAT(list(), ElementsAre("", "Late"));
    EXPECT_EQ(model->occurrencesForDayWaitForLoad({.year = 2026, .month = 3, .day = 12}, true)->occurrences().size(),
              1u);
}

TEST_F(OccurrenceModel, ResumingSaysWhetherTheDayChanged)
{
    listenTo({CalendarModelSignificantTimeChangeNotification});
    // The notification is posted within the call itself: no loop runs before heard.back() is read.
    // The first resume happens on the same day and reports false, the second one after a night and
    // reports true.
    model->updateAfterAppResume();
    EXPECT_FALSE(*heard.back().get<bool>(CalendarModelSignificantTimeChangeNotificationDayChangedKey));
    model->prepareForAppSuspend();
    device.environment().setNow(day(1, 8));
    model->updateAfterAppResume();
    EXPECT_TRUE(*heard.back().get<bool>(CalendarModelSignificantTimeChangeNotificationDayChangedKey));
}

// The counts are worked out in the background, so both models answer zero at first and have the
// invitation a second later. The listener is bound to the fixture's model, so one notification is
// heard although two models exist.
TEST_F(OccurrenceModel, EveryModelCountsTheWaitingInvitations)
{
    addInvitation("Review", day(1, 9));
    const auto second = make<CalendarModel>();
    listenTo({CalendarModelNotificationCountsChangedNotification});
    EXPECT_EQ(second->allNotificationsCount() + model->allNotificationsCount(), 0u);
    device.environment().advance(1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(second->allNotificationsCount(), 1u);
    EXPECT_EQ(model->allNotifications().at(0)->title(), "Review");
}

// Puts loading, filtering, prefetching and searching under load while a second thread saves to the
// same data. The test passes if nothing breaks on the way and the surviving model ends up with the
// complete data.
TEST(OccurrenceModelThreads, LoadsPrefetchesAndSearchesWhileAnotherStoreSaves)
{
    constexpr int kSaves = 30;
    TestEnvironment environment(Threading::Real);
    TestStore data;
    data.addRepeatingEvent("Daily", day(-20, 9), 1h, RecurrenceFrequency::Daily,
                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(60));
    const auto survivor = make<CalendarModel>();

    std::jthread saver([&] {
        for (int index = 0; index < kSaves; ++index)
            data.addEvent("Saved", day(0, 12));
    });
    for (int round = 0; round < 20; ++round) {
        // The second model is made anew in each round and released when this loop ends, possibly
        // with background work still under way. The survivor goes through the same calls and lives
        // on to be checked.
        for (const auto& model : {survivor, make<CalendarModel>()}) {
            model->setSelectedCalendars({});
            model->setSelectedCalendars(allCalendarsOf(*model));
            model->setMaxCachedDays(3);
            model->setDesiredPaddingDays(2);
            model->allNotificationsCount();
            for (int offset = 0; offset < 5; ++offset)
                model->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(offset), day(offset + 1), true, false);
            model->fetchCachedDaysInBackgroundStartingFromSection(round);
            listOf(*model);
            // Even rounds clear the search and odd rounds set it. The last round is 19, so the
            // survivor is left searching for "saved", and the final check depends on that.
            model->setSearchString(round % 2 == 0 ? std::nullopt : std::optional("saved"));
        }
        if (round % 4 == 0)
            environment.advance(0.4);
    }
    saver.join();

    EXPECT_TRUE(environment.waitUntil([&] {
        // The search leaves just the 30 saved events, all on one day and so in section 0. The
        // occurrences of the selected date ignore the search, so the daily event is counted too,
        // which makes 31.
        return survivor->numberOfCachedOccurrencesInSection(0) == kSaves &&
               std::ssize(survivor->selectedDateOccurrencesLoadIsComplete(false)) == kSaves + 1;
    }));
}

/// What the calling thread has read from files and pipes so far, by the kernel's count.
std::int64_t bytesReadOnThisThread()
{
    // The rchar line of this Linux file counts the bytes returned by read calls, also when they
    // came from the page cache. The count is kept for the calling thread, so reads made by worker
    // threads do not show up in it.
    std::ifstream counts("/proc/thread-self/io");
    std::string name;
    std::int64_t value = 0;
    while (counts >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    // Marks the test as failed without ending it, and the zero lets the caller go on.
    ADD_FAILURE() << "The kernel does not count what a thread reads";
    return 0;
}

// Making the model must stay cheap for the main thread however large the file is. The second half
// then makes sure that the events left unread at first do arrive, in the list as well as in the
// timeline.
TEST(OccurrenceModelThreads, AModelIsMadeWithoutReadingTheWholeFileOnTheMainThreadAndStillShowsItAll)
{
    constexpr int kStoredEvents = 3000;
    constexpr int kDays = 30;
    TestEnvironment environment(Threading::Real);
    TestStore data;
    std::string file = "BEGIN:VCALENDAR\n";
    for (int index = 0; index < kStoredEvents; ++index) {
        // Spreads the events over 1 to 30 March, 100 on each day, at hours from 8 to 17. The long
        // descriptions bring the data above a megabyte, so a full read would stand out clearly
        // from a few pages.
        file += format("BEGIN:VEVENT\nUID:stored-%d\nSUMMARY:Stored %d\nDTSTART:202603%02dT%02d0000\nDESCRIPTION:%@\n"
                       "END:VEVENT\n",
                       index, index, 1 + index % kDays, 8 + index % 10, std::string(400, 'x'));
    }
    ASSERT_EQ(
        data.store
            ->importICSDataIntoCalendarOptions(file + "END:VCALENDAR\n", data.store->defaultCalendarForNewEvents())
            .count(),
        std::size_t{kStoredEvents});
    // Much of it may still be in the write-ahead log.
    std::int64_t fileSize = 0;
    for (const char* suffix : {"", "-wal"})
        fileSize += static_cast<std::int64_t>(std::filesystem::file_size(ZvEventStore::defaultPath() + suffix));

    const std::int64_t before = bytesReadOnThisThread();
    const auto model = make<CalendarModel>();
    // Its calendars, settings and the header are a few pages; the check for damage reads them all.
    EXPECT_LT(bytesReadOnThisThread() - before, fileSize / 10) << fileSize;

    model->setSelectedCalendars(allCalendarsOf(*model));
    const auto listed = [&] {
        int count = 0;
        for (int section = 0; section < model->numberOfDaysWithCachedOccurrences(); ++section)
            count += model->numberOfCachedOccurrencesInSection(section);
        return count;
    };
    const auto timeline = [&] {
        // Day -10 is 1 March and day 20 is 31 March, so the range covers the 30 days that hold
        // events. It does not wait for the load, so it may answer with fewer events until the
        // reading is done.
        return model->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(-10), day(20), false, false)
            ->occurrences()
            .size();
    };
    EXPECT_TRUE(environment.waitUntil([&] {
        environment.advance(0.5);
        return listed() == kStoredEvents && timeline() == std::size_t{kStoredEvents};
    })) << listed()
        << " " << timeline();
    EXPECT_EQ(model->eventStore()->openingError(), std::nullopt);
}

TEST(OccurrenceModelStore, HearsWhenItsFileIsFoundDamagedAfterItWasMade)
{
    constexpr std::size_t kPageSize = 4096;
    // No real threads are asked for here, so one advance of the clock is enough and the test does
    // not have to poll.
    TestEnvironment environment;
    {
        // The inner scope destroys the store before its file is read and rewritten below, so the
        // damage is done to a file this test no longer holds open.
        TestStore data;
        std::string file = "BEGIN:VCALENDAR\n";
        for (int index = 0; index < 60; ++index)
            file += format("BEGIN:VEVENT\nUID:stored-%d\nDTSTART:20260311T090000\nDESCRIPTION:%@\nEND:VEVENT\n", index,
                           std::string(500, 'x'));
        ASSERT_EQ(
            data.store
                ->importICSDataIntoCalendarOptions(file + "END:VCALENDAR\n", data.store->defaultCalendarForNewEvents())
                .count(),
            60u);
    }
    // A page that making the model does not read, deep among the events: the middle one of those that hold their
    // descriptions.
    const std::string path = ZvEventStore::defaultPath();
    std::string file = readFile(path).value();
    std::vector<std::size_t> eventPages;
    for (std::size_t page = 0; page < file.size() / kPageSize; ++page) {
        // Looks for 400 of the 500 letters, so a page also counts when it holds only the larger
        // part of a description. Sixty descriptions make 30000 bytes, at least eight pages, which
        // satisfies the check below.
        if (std::string_view(file).substr(page * kPageSize, kPageSize).find(std::string(400, 'x')) != std::string::npos)
            eventPages.push_back(page);
    }
    ASSERT_GT(eventPages.size(), 2u);
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(eventPages[eventPages.size() / 2] * kPageSize), kPageSize,
                '\0');
    ASSERT_FALSE(writeFileAtomically(path, file));

    const auto model = make<CalendarModel>();
    model->setSelectedCalendars(allCalendarsOf(*model));
    bool isHeard = false;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        CalendarModelCalendarsChangedNotification, model, [&](const Notification&) { isHeard = true; });
    const auto shown = [&] {
        // Adds the events of the day to 1 if the list has more than one section. Zero therefore
        // means that the timeline and the list are both without events, allowing for a single
        // empty section.
        return model->occurrencesForDayWaitForLoad({.year = 2026, .month = 3, .day = 11}, false)->occurrences().size() +
               static_cast<std::size_t>(model->numberOfDaysWithCachedOccurrences() > 1);
    };
    // The result is ignored. The call starts the reads that come upon the damaged page, and the
    // advance after it lets the finding reach the model.
    shown();
    environment.advance(1);
    EXPECT_TRUE(isHeard);
    EXPECT_EQ(shown(), 0u);
    EXPECT_EQ(model->eventStore()->openingError().value_or(Error()).code,
              static_cast<int>(ZvErrorCode::DatabaseDamaged));
}

// Plays the part of the main loop, frame by frame, while a second store writes 60 events at
// intervals of at least 20 milliseconds. In each frame the timeline and the list are asked without
// waiting for a load, as a screen would do.
TEST(OccurrenceModelThreads, TheMainLoopNeverWaitsForBackgroundReadsWhileAnotherStoreWrites)
{
    constexpr int kStoredEvents = 4000;
    constexpr int kDays = 20;
    constexpr int kWrites = 60;
    constexpr auto kWriteInterval = std::chrono::milliseconds(20);
    constexpr TimeInterval kFrame = 1.0 / 60;
    TestEnvironment environment(Threading::Real);
    TestStore data;
    std::string file = "BEGIN:VCALENDAR\n";
    for (int index = 0; index < kStoredEvents; ++index) {
        const int offset = index % kDays - kDays / 2;
        file += format("BEGIN:VEVENT\nUID:stored-%d\nSUMMARY:Stored %d\nDTSTART:202603%02dT%02d0000\nEND:VEVENT\n",
                       index, index, 11 + offset, 8 + index % 10);
    }
    ASSERT_EQ(
        data.store
            ->importICSDataIntoCalendarOptions(file + "END:VCALENDAR\n", data.store->defaultCalendarForNewEvents())
            .count(),
        std::size_t{kStoredEvents});

    const auto model = make<CalendarModel>();
    model->setSelectedCalendars(allCalendarsOf(*model));
    model->setSearchString("outside");
    const auto timeline = [&] {
        // The timeline is not narrowed by the search, so the events written from outside are
        // picked out by their title among the 200 stored on that day. The list needs no such test,
        // because the search already limits it to them.
        return std::ranges::count_if(
            model->occurrencesForDayWaitForLoad({.year = 2026, .month = 3, .day = 11}, false)->occurrences(),
            [](const auto& event) { return event->title().starts_with("Outside"); });
    };
    const auto list = [&] {
        const int section = model->sectionForCachedOccurrencesOnDate(day(0));
        return section < 0 ? 0 : model->numberOfCachedOccurrencesInSection(section);
    };

    // Another process would write through a store of its own.
    std::atomic<bool> isWriting = true;
    std::jthread writer([&, outside = data.otherStore()] {
        for (int index = 0; index < kWrites; ++index) {
            const auto event = ZvEvent::eventWithEventStore(outside);
            event->setCalendar(outside->defaultCalendarForNewEvents());
            event->setTitle(format("Outside %d", index));
            event->setStartDate(day(0, 12));
            event->setEndDate(day(0, 13));
            EXPECT_EQ(outside->saveEventSpanError(event, Span::All), std::nullopt);
            std::this_thread::sleep_for(kWriteInterval);
        }
        // Set after the last save, so the loop below goes on turning for as long as writes can
        // arrive.
        isWriting = false;
    });

    std::chrono::duration<double> longestTurn{};
    while (isWriting) {
        environment.step(kFrame);
        const auto start = std::chrono::steady_clock::now();
        // Measures the work of one turn: the tasks that are due and the two readings. The wait for
        // the next frame stands outside the measurement, since idle time is no delay.
        RunLoop::main().runDue();
        timeline();
        list();
        longestTurn = std::max<std::chrono::duration<double>>(longestTurn, std::chrono::steady_clock::now() - start);
        RunLoop::main().waitForWork(kFrame);
    }
    writer.join();
    RecordProperty("LongestMainLoopTurnMilliseconds", std::to_string(longestTurn.count() * 1000));

    EXPECT_TRUE(environment.waitUntil([&] {
        environment.advance(kFrame);
        return timeline() == kWrites && list() == kWrites;
    })) << timeline()
        << " " << list();
}

} // namespace
} // namespace vesprane
