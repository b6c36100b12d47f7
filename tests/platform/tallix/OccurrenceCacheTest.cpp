/*
 * Tests the cache of occurrences by day, the search over it and the monitor of invitations, all
 * through a store that the StoreTest fixture sets up with its data and clock. A change or a first
 * read queues work, environment.drain() runs it, and the next read sees the result, so the place
 * of each drain is part of what a test checks. The last test takes real threads instead, to see
 * whether a lock is held while the main loop is woken.
 */
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/notifications/ZvNotificationMonitor.h"
#include "platform/tallix/occurrences/ZvOccurrenceCacheSearch.h"

namespace tallix {
namespace {

// Turns cached days into short text lines, so that one expectation covers the days, their order
// and the order of entries within a day.
class Cache : public StoreTest {
public:
    ZvCalendarSet all() const { return store->calendarsForEntityType(EntityType::Event); }

    /// Each day as "11: Title, Title".
    std::vector<std::string> linesOf(const std::vector<ZvCachedDay>& days) const
    {
        std::vector<std::string> lines;
        for (const ZvCachedDay& day : days) {
            const ZvCalendarDate date(day.day, store->timeZone());
            // The cached day must already be the start of its day in the store's zone, so rounding
            // it to a day changes nothing.
            EXPECT_EQ(date, date.calendarDateForDay());
            // The argument of value_or is evaluated even when the day carries its occurrences, so
            // the query for a single day runs for every day listed. Its result is used only for
            // days that came without entries.
            const auto entries = day.occurrences.value_or(
                store->occurrenceCacheGetOccurrencesForCalendarsOnDay(all(), day.day.absoluteTime()));
            EXPECT_EQ(std::ssize(entries), day.occurrenceCount);
            lines.push_back(format("%d:", date.gregorianDate().day));
            for (const auto& entry : entries)
                lines.back() +=
                    " " +
                    store->eventForUIDOccurrenceDateCheckValid(entry.eventUID, entry.occurrenceDate, true)->title();
        }
        return lines;
    }

    /// What the main thread has now.
    std::vector<std::string> cachedNow() const
    {
        return linesOf(store->occurrenceCacheGetOccurrencesForCalendars(all()));
    }
    /// What it has once the days it asked for are made.
    std::vector<std::string> cached()
    {
        // The first read is made for its effect: it asks for the days, and drain then makes them.
        // Without it the drain might have nothing to do.
        cachedNow();
        environment.drain();
        return cachedNow();
    }

    // Reads the batches as soon as run() returns, so it relies on every batch being delivered
    // before then. One inner vector stands for one call of the callback, which keeps an empty
    // answer apart from no answer.
    std::vector<std::vector<ZvCachedDay>> search(const std::string& term) const
    {
        std::vector<std::vector<ZvCachedDay>> batches;
        make<ZvOccurrenceCacheSearch>(all(), term, store, [&](auto batch) {
            batches.push_back(std::move(batch));
        })->run();
        return batches;
    }
};

TEST_F(Cache, ListsEveryDayThatAnOccurrenceTouchesInTheStoresZone)
{
    data.addEvent("Night", march(7, 22), 4h);
    data.addRepeatingEvent("Late", march(8, 23), 1h, RecurrenceFrequency::Weekly,
                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(2));
    data.addAllDayEvent("Fair", march(8));
    data.addEvent("Far", dateAt(2031, 1, 1));
    // Night runs from 22:00 on the 7th to 02:00 on the 8th and is listed on both days. Late ends
    // exactly at midnight and so does not touch the 9th. Far lies beyond the range that the cache
    // covers.
    EXPECT_THAT(cached(), ElementsAre("7: Night", "8: Fair Night Late", "15: Late"));
    EXPECT_THAT(store->occurrenceCacheGetOccurrencesForCalendars({}), IsEmpty());

    // In London both timed events begin after midnight, so Night leaves the 7th and Late moves to
    // the 9th and 16th. Fair is an all-day event and stays on the 8th in any zone.
    store->setTimeZone(zoneNamed("Europe/London"));
    EXPECT_THAT(cached(), ElementsAre("8: Fair Night", "9: Late", "16: Late"));
}

TEST_F(Cache, TheMainThreadHasWhatThereIsWhileTheDaysAreMadeAndHearsWhenTheyAre)
{
    int notices = 0;
    const auto observation = SystemNotificationCenter::shared().addObserver(kCalEventOccurrenceCacheChangedNotification,
                                                                            [&](const std::string&) { ++notices; });
    data.addEvent("Talk", march(11, 9));
    // This read finds nothing but starts the work that the next line sees in progress.
    EXPECT_THAT(cachedNow(), IsEmpty());
    EXPECT_TRUE(store->occurrenceCacheOccurrencesAreBeingGenerated());
    environment.drain();
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(cachedNow(), ElementsAre("11: Talk"));

    // A day later those of yesterday's bounds serve until the new ones are made; those of another zone never do.
    environment.setNow(march(12, 10));
    EXPECT_THAT(cachedNow(), ElementsAre("11: Talk"));
    environment.drain();
    EXPECT_EQ(notices, 2);
    store->setTimeZone(zoneNamed("Asia/Tokyo"));
    EXPECT_THAT(cachedNow(), IsEmpty());
    environment.drain();
    EXPECT_THAT(cachedNow(), ElementsAre("11: Talk"));

    // Another thread waits for the days instead.
    std::size_t days = 0;
    const auto other = data.otherStore();
    // The block writes to a local by reference, so the drain below must finish it before the test
    // returns. A single call has to yield the day, with no second read.
    Queue::global().async([&] {
        days =
            other->occurrenceCacheGetOccurrencesForCalendars(other->calendarsForEntityType(EntityType::Event)).size();
    });
    environment.drain();
    EXPECT_EQ(days, 1U);
}

TEST_F(Cache, IsFilledAgainInTheBackgroundAfterAnyStoresChange)
{
    // Fills the cache while there are no events, so that what follows is a refill and not a first
    // fill.
    EXPECT_THAT(cached(), IsEmpty());
    int notices = 0;
    const auto observation = SystemNotificationCenter::shared().addObserver(kCalEventOccurrenceCacheChangedNotification,
                                                                            [&](const std::string&) { ++notices; });
    const auto event = data.addEvent("Talk", march(11, 9));
    // No read comes between the change and this check: saving the event is enough to start the
    // work.
    EXPECT_TRUE(store->occurrenceCacheOccurrencesAreBeingGenerated());
    environment.drain();
    EXPECT_FALSE(store->occurrenceCacheOccurrencesAreBeingGenerated());
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(cached(), ElementsAre("11: Talk"));

    // The removal goes through another store, yet this store's cache must drop the event too. The
    // call returns an error, so false means success.
    ASSERT_FALSE(data.otherStore()->removeEventSpanError(data.stored(event), Span::All));
    environment.drain();
    EXPECT_THAT(cached(), IsEmpty());
}

TEST_F(Cache, FindsAnOccurrenceByItsRowAndDate)
{
    const auto row = data.addRepeatingEvent("Gym", march(2, 9), 1h, RecurrenceFrequency::Weekly)->objectID().rowID;
    // Gym falls on the 2nd, 9th, 16th and so on. From the 14th, the 16th is nearer than the 9th.
    EXPECT_EQ(store->closestCachedOccurrenceToDateForEventUID(march(14), row)->startDate(), march(16, 9));
    // Without a date the first occurrence is returned. With one, the start must match exactly:
    // 9:30 on the 9th finds nothing, though an occurrence began at 9:00.
    EXPECT_EQ(store->eventForUIDOccurrenceDate(row, std::nullopt)->startDate(), march(2, 9));
    EXPECT_FALSE(store->eventForUIDOccurrenceDate(row, march(9, 9, 30)));
    EXPECT_FALSE(store->eventForUIDOccurrenceDate(data.addReminder("Not an event")->objectID().rowID, std::nullopt));
}

TEST_F(Cache, SearchIsBlindToCaseAndAccentsAndAlwaysAnswers)
{
    data.addEvent("Crème tasting", march(12, 9), 1h, [](ZvEvent& event) { event.setLocation("CAFÉ Zoë"); });
    data.addInvitation("Review", march(11, 9));
    // The words of a term may match in different fields: one is found in the location, the other
    // in the title.
    EXPECT_THAT(linesOf(search("cafe CREME").at(0)), ElementsAre("12: Crème tasting"));
    EXPECT_THAT(linesOf(search("okafor").at(0)), ElementsAre("11: Review"));
    // Each word matches a different event and no event has both. The callback is still called
    // once, with an empty batch, so a caller learns that the search is over.
    EXPECT_THAT(search("cafe review"), ElementsAre(IsEmpty()));
    // The percent sign is plain text here and not a wildcard that would match everything.
    EXPECT_THAT(search("%"), ElementsAre(IsEmpty()));
}

TEST_F(Cache, SearchComesInBatchesInDayOrderUntilItIsCancelled)
{
    data.addRepeatingEvent("Pills", dateAt(2020, 1, 1, 8), 1h, RecurrenceFrequency::Daily);
    const auto batches = search("pill");
    ASSERT_GT(batches.size(), 1u);
    // The series began in 2020, before the cached range, so the first hit is on the first day of
    // that range.
    EXPECT_EQ(batches[0].front().day, CalEventOccurrenceCacheCopyBoundsForTimeZone(store->timeZone()).start);
    // The comparison is strict, so a day is never split between these two batches.
    EXPECT_LT(batches[0].back().day, batches[1].front().day);

    int calls = 0;
    // Declared before the search is made, because the callback captures it by reference and needs
    // it to cancel the search from within. It is assigned before run() makes the first call.
    Ref<ZvOccurrenceCacheSearch> running;
    running = make<ZvOccurrenceCacheSearch>(all(), "pill", store, [&](const auto&) {
        ++calls;
        running->cancel();
    });
    running->run();
    EXPECT_EQ(calls, 1);
}

using Monitor = StoreTest;

TEST_F(Monitor, FollowsInvitationsAsTheyAreAnsweredAndAsTheyPass)
{
    data.addInvitation("Over", march(10, 9));
    data.addInvitation("Tomorrow", march(12, 9));
    const auto today = data.addInvitation("Today", march(11, 15));
    ASSERT_FALSE(
        data.provider.setSharedCalendarNotifications({{.name = "Ada", .changeType = ResourceChangeType::Added}}));

    const auto monitor = make<ZvNotificationMonitor>(store);
    monitor->start();
    environment.drain();
    // Over has passed and is left out. The rest are Today, Tomorrow and Ada, with Today first
    // although it was added after Tomorrow.
    ASSERT_EQ(monitor->notificationCount(), 3u);
    EXPECT_EQ(monitor->notifications()[0]->title(), "Today");
    EXPECT_EQ(monitor->notifications()[2]->name(), "Ada");

    const auto listening = listen(ZvNotificationCountChangedNotification, monitor);
    today->setParticipationStatus(ParticipantStatus::Accepted);
    save(today);
    environment.drain();
    // The answer takes Today off the count and moves it to the recently replied ones, with a
    // single notice.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(monitor->recentlyRepliedNotifications().at(0)->title(), "Today");

    environment.setNow(march(13));
    // By the 13th Tomorrow has passed as well, which leaves Ada. No drain follows, so adjust()
    // must update the count itself.
    monitor->adjust();
    EXPECT_EQ(monitor->notificationCount(), 1u);

    monitor->stop();
    data.addInvitation("Unheard", march(20, 9));
    environment.drain();
    EXPECT_EQ(monitor->notificationCount(), 1u);
}

TEST_F(Monitor, ListsNoOccurrenceThatANewerVersionOfTheInvitationDeleted)
{
    // Builds a daily series on 12, 13 and 14 March at 13:00Z, plus a separate version of the 13th
    // moved to 15:00Z. Only the series takes the given sequence; the moved one stays at 1. The
    // exclusion brings its own leading line break, so an empty one adds no line.
    const auto file = [](int sequence, const char* exclusion) {
        const std::string people = "\nORGANIZER;CN=Olivia Grant:mailto:olivia@example.com\n"
                                   "ATTENDEE;X-VESPRANE-SELF=TRUE;PARTSTAT=NEEDS-ACTION:mailto:sam@example.com";
        return "BEGIN:VCALENDAR\n" +
               vevent(format("UID:e\nSEQUENCE:%d\nDTSTART:20260312T130000Z\nSUMMARY:Review\n"
                             "RRULE:FREQ=DAILY;COUNT=3%@%@",
                             sequence, exclusion, people)) +
               vevent("UID:e\nSEQUENCE:1\nRECURRENCE-ID:20260313T130000Z\nDTSTART:20260313T150000Z\n"
                      "SUMMARY:Moved review" +
                      people) +
               "END:VCALENDAR\n";
    };
    const auto monitor = make<ZvNotificationMonitor>(store);
    monitor->start();
    const auto titles = [&] {
        environment.drain();
        std::vector<std::string> listed;
        for (const auto& notification : monitor->notifications())
            listed.push_back(notification->title());
        return listed;
    };

    ASSERT_FALSE(store->importICSDataIntoCalendarOptions(file(1, ""), data.workCalendar()).error());
    EXPECT_THAT(titles(), ElementsAre("Review", "Moved review"));
    // The newer series excludes the 13th by its original time, 13:00Z. The moved occurrence is in
    // the file again but has the older sequence, so it must no longer be listed.
    ASSERT_FALSE(
        store->importICSDataIntoCalendarOptions(file(2, "\nEXDATE:20260313T130000Z"), data.workCalendar()).error());
    EXPECT_THAT(titles(), ElementsAre("Review"));
}

class MonitorThreads : public StoreTest {
public:
    MonitorThreads() : StoreTest(Threading::Real) {}
};

TEST_F(MonitorThreads, WakesTheHostsLoopWithNoneOfItsLocksHeld)
{
    data.addInvitation("Today", march(11, 15));
    const auto monitor = make<ZvNotificationMonitor>(store);
    // As a host whose loop, once woken, shows what waits for the user.
    const auto wakes = LooksFromOtherThreads::make([monitor] { std::ignore = monitor->notificationCount(); });
    RunLoop::main().setWakeUpHandler([wakes] { wakes->look(); });
    // Runs what is already due before start(), so that earlier work is not mixed with the wake-ups
    // under test.
    RunLoop::main().runDue();
    monitor->start();
    // Removed before the looks are ended, so that no later wake-up can begin another.
    RunLoop::main().setWakeUpHandler(nullptr);
    EXPECT_TRUE(wakes->end());
    EXPECT_EQ(wakes->heldUp(), 0);
    EXPECT_EQ(monitor->notificationCount(), 1u);
}

} // namespace
} // namespace tallix
