#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WorkerPool.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/StoreCore.h"
#include "support/store/OtherProcess.h"
#include "support/store/StatementHook.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <mutex>
#include <random>
#include <thread>

namespace tallix {
namespace {

using testing::HasSubstr;

// What a writing transaction begins with: of an import, the one that numbers it and those that each store a part, and
// before them, on a file that lacks them, the one that adds the columns and indexes that it needs.
constexpr const char* kBeginWriting = "BEGIN IMMEDIATE";

/// The app's own writing on real threads: a long import beside the main thread's reads and saves.
class OwnWritingThreads : public StoreTest {
public:
    OwnWritingThreads() : StoreTest(Threading::Real) {}

    const std::string path = environment.folders().data + "/Own.sqlite";

    /// A file of so many events at 9:00 on 12 March, each with a long description.
    static std::string fileOf(int count, const std::string& prefix = "e", const std::string& more = "SUMMARY:Imported")
    {
        std::string file = "BEGIN:VCALENDAR\n";
        for (int index = 0; index < count; ++index)
            file += vevent(format("UID:%@%d\nDTSTART:20260312T090000\n%@\nDESCRIPTION:%@", prefix, index, more,
                                  std::string(300, 'd')));
        return file + "END:VCALENDAR\n";
    }
    /// The same events, changed since.
    static std::string changedFileOf(int count, const std::string& prefix = "e")
    {
        return fileOf(count, prefix, "SUMMARY:Changed\nLAST-MODIFIED:20260101T000000Z");
    }

    /// How many of the events on the twelfth have the title.
    static std::size_t titledOnTheTwelfth(const Ref<ZvEventStore>& target, const std::string& title)
    {
        return std::ranges::count(target->eventsMatchingPredicate({march(12), march(12, 23)}), title,
                                  [](const Ref<ZvEvent>& event) { return event->title(); });
    }

    static std::size_t onTheTwelfth(const Ref<ZvEventStore>& target)
    {
        return target->eventsMatchingPredicate({march(12), march(12, 23)}).size();
    }

    /// The events stored in all, whether or not an import has shown them yet.
    static std::int64_t rowsIn(const Ref<ZvEventStore>& target)
    {
        std::int64_t rows = 0;
        target->core().read([&](Tables& tables) { rows = tables.database().integer("SELECT count(*) FROM items"); });
        return rows;
    }

    static std::optional<Error> saveAt(const Ref<ZvEventStore>& target, const std::string& title, Date start)
    {
        const auto event = ZvEvent::eventWithEventStore(target);
        event->setCalendar(target->defaultCalendarForNewEvents());
        event->setTitle(title);
        event->setStartDate(start);
        event->setEndDate(start + 3600);
        return target->saveEventSpanError(event, Span::All);
    }

    /// Runs the import on another thread; the future holds how many events it stored.
    static std::future<std::size_t> importInBackground(const Ref<ZvEventStore>& target, std::string file)
    {
        return std::async(std::launch::async, [target, file = std::move(file)] {
            const auto imported = target->importICSDataIntoCalendarOptions(file, target->defaultCalendarForNewEvents());
            return imported.error() ? 0 : imported.count();
        });
    }

    /// Pauses the thread that runs the `count`-th statement off the main thread that begins so, until `resume`.
    void pauseAt(const std::string& sqlStart, int count)
    {
        hook.once(sqlStart, [this, sqlStart, count] {
            if (count > 1)
                return pauseAt(sqlStart, count - 1);
            paused.set_value();
            // Bounded, so that a main thread that waits for the paused work fails the test rather than hang it.
            waitedInVain = resumed.get_future().wait_for(10s) != std::future_status::ready;
        });
    }
    /// Pauses the import once its first part is committed, before its second begins.
    void pauseAfterTheFirstPart()
    {
        hook.once("INSERT INTO items", [this] { pauseAt(kBeginWriting, 1); });
    }
    /// Bounded, as the main thread may never come to wait.
    static void waitUntilTheMainThreadWaitsAfter(int waitsBefore)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (WriteTurns::mainThreadWaits() == waitsBefore && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    void waitUntilPaused() { ASSERT_EQ(paused.get_future().wait_for(10s), std::future_status::ready); }
    void resume() { resumed.set_value(); }

    LockWaits waits;
    StatementHook hook;
    std::promise<void> paused;
    std::promise<void> resumed;
    std::atomic<bool> waitedInVain = false;

    void TearDown() override { EXPECT_FALSE(waitedInVain) << "The main thread waited for the paused work"; }
};

TEST_F(OwnWritingThreads, TheMainThreadReadsBesideAnImportThroughTheSameStoreAndSeesNoneOfItUntilItEnds)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    ASSERT_FALSE(saveAt(own, "Mine", march(12, 8)));
    // In the middle of its second part, holding the lock and the connection that it writes through.
    pauseAt("INSERT INTO items", 300);
    auto imported = importInBackground(own, fileOf(600));
    waitUntilPaused();

    EXPECT_EQ(onTheTwelfth(own), 1u);
    EXPECT_EQ(onTheTwelfth(other), 1u);
    EXPECT_EQ(own->eventWithUniqueId("e0"), nullptr);
    EXPECT_EQ(waits.onMainThread(), 0);
    resume();
    EXPECT_EQ(imported.get(), 600u);
    EXPECT_EQ(onTheTwelfth(own), 601u);
    EXPECT_EQ(onTheTwelfth(other), 601u);
}

TEST_F(OwnWritingThreads, TheMainThreadReadsWhileAnImportThroughTheSameStoreWaitsForAnotherProcess)
{
    const auto own = make<ZvEventStore>(path);
    ASSERT_FALSE(saveAt(own, "Mine", march(12, 8)));
    std::promise<void> mainHasRead;
    const std::shared_future<void> hasRead = mainHasRead.get_future().share();
    LockingProcess locker(path);
    waits.setHook([&] {
        if (!isMainThread()) {
            std::ignore = hasRead.wait_for(10s);
            locker.release();
        }
    });
    auto imported = importInBackground(own, fileOf(10));
    ASSERT_TRUE(environment.waitUntil([&] { return waits.offMainThread() > 0; }));

    EXPECT_EQ(onTheTwelfth(own), 1u);
    EXPECT_EQ(waits.onMainThread(), 0);
    mainHasRead.set_value();
    EXPECT_EQ(imported.get(), 10u);
    EXPECT_EQ(onTheTwelfth(own), 11u);
}

TEST_F(OwnWritingThreads, ASaveOfTheMainThreadPassesBetweenThePartsOfAnImportAndWaitsOnlyForOnePart)
{
    const auto own = make<ZvEventStore>(path);
    // Open before the import, so that its opening meets no write under way.
    const auto other = make<ZvEventStore>(path);
    // Between its first part and its second, with the first one committed.
    pauseAfterTheFirstPart();
    auto imported = importInBackground(own, fileOf(600));
    waitUntilPaused();

    const int waitsBefore = WriteTurns::mainThreadWaits();
    EXPECT_EQ(codeOf(saveAt(own, "Between", march(12, 8))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore);
    EXPECT_EQ(waits.onMainThread(), 0);
    EXPECT_EQ(onTheTwelfth(own), 1u);
    EXPECT_EQ(onTheTwelfth(other), 1u);

    // Inside a part, which the main thread waits for rather than for SQLite's lock, and which then lets it go first.
    std::promise<void> inside;
    hook.once("INSERT INTO items", [&] {
        inside.set_value();
        waitUntilTheMainThreadWaitsAfter(waitsBefore);
    });
    resume();
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(codeOf(saveAt(own, "Inside", march(12, 10))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    EXPECT_EQ(imported.get(), 600u);
    EXPECT_EQ(waits.onMainThread(), 0);
    EXPECT_EQ(onTheTwelfth(own), 602u);
}

TEST_F(OwnWritingThreads, APartOfAnImportEndsAfterItsEventWhenASaveOfTheMainThreadWaitsForIt)
{
    const auto own = make<ZvEventStore>(path);
    ASSERT_FALSE(saveAt(own, "Mine", march(12, 8)));
    const int waitsBefore = WriteTurns::mainThreadWaits();
    // In the first part's first event, until the main thread waits for the part; then when the next part begins.
    std::promise<void> inside;
    hook.once("INSERT INTO items", [&] {
        inside.set_value();
        waitUntilTheMainThreadWaitsAfter(waitsBefore);
        pauseAt(kBeginWriting, 1);
    });
    auto imported = importInBackground(own, fileOf(600));
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(codeOf(saveAt(own, "During", march(12, 10))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    waitUntilPaused();

    // The part stored that one event, unseen, before the save went.
    EXPECT_EQ(rowsIn(own), 3);
    EXPECT_EQ(onTheTwelfth(own), 2u);
    resume();
    EXPECT_EQ(imported.get(), 600u);
    EXPECT_EQ(onTheTwelfth(own), 602u);
    EXPECT_EQ(waits.onMainThread(), 0);
}

TEST_F(OwnWritingThreads, AStoreOpenedBetweenThePartsOfAnImportHoldsUpNeitherItsNextPartNorASave)
{
    const auto own = make<ZvEventStore>(path);
    pauseAfterTheFirstPart();
    auto imported = importInBackground(own, fileOf(600));
    waitUntilPaused();

    // A write that the opening begins, the only one while the import is paused, is held once it has the lock, until a
    // writer waits for it.
    std::atomic<bool> openingHolds = false;
    std::promise<void> waitedFor;
    std::once_flag letGo;
    const auto letOpeningGo = [&] { std::call_once(letGo, [&] { waitedFor.set_value(); }); };
    hook.once(kBeginWriting, [&] {
        hook.once("SELECT count(*) FROM sqlite_schema WHERE name = 'unseen_writes'", [&] {
            openingHolds = true;
            std::ignore = waitedFor.get_future().wait_for(10s);
        });
    });
    const auto opened = make<ZvEventStore>(path);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!openingHolds && !WorkerPool::shared().waitUntilIdle(0.001) && std::chrono::steady_clock::now() < deadline) {
    }
    // The opening's work has ended or holds the lock; the import's own writes go on unheld.
    hook.cancel();

    const int waitsBefore = WriteTurns::mainThreadWaits();
    EXPECT_EQ(codeOf(saveAt(own, "Between", march(12, 8))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore);
    EXPECT_EQ(onTheTwelfth(opened), 1u);
    waits.setHook([&] {
        if (!isMainThread())
            letOpeningGo();
    });
    resume();
    EXPECT_EQ(imported.get(), 600u);
    letOpeningGo();
    EXPECT_EQ(waits.offMainThread(), 0);
    EXPECT_EQ(waits.onMainThread(), 0);
    EXPECT_EQ(onTheTwelfth(opened), 601u);
}

TEST_F(OwnWritingThreads, ASaveOfTheMainThreadGoesBeforeTheIndexThatAnOlderFileIsGivenAtItsFirstImport)
{
    {
        // Enough rows that building the index takes SQLite many steps.
        const auto earlier = make<ZvEventStore>(path);
        ASSERT_FALSE(saveAt(earlier, "Mine", march(12, 8)));
        ASSERT_EQ(importInBackground(earlier, fileOf(600, "earlier")).get(), 600u);
    }
    environment.drain();
    // The index by which readers list the series, which a file of an older version lacks.
    const auto seriesList = [this](const char* sql) {
        sqlite3* connection = nullptr;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr), SQLITE_OK);
        const bool hasRow = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        return hasRow;
    };
    constexpr const char* kIsThere = "SELECT 1 FROM sqlite_schema WHERE name = 'series_by_revision'";
    std::ignore = seriesList("DROP INDEX series_by_revision");
    ASSERT_FALSE(seriesList(kIsThere));
    const auto own = make<ZvEventStore>(path);

    // Its building holds the lock until the main thread waits for it, and is paused when it is tried again.
    constexpr const char* kBuilding = "CREATE INDEX IF NOT EXISTS series_by_revision";
    std::promise<void> building;
    const int waitsBefore = WriteTurns::mainThreadWaits();
    hook.once(kBuilding, [&] {
        pauseAt(kBuilding, 1);
        building.set_value();
        waitUntilTheMainThreadWaitsAfter(waitsBefore);
    });
    auto imported = importInBackground(own, fileOf(600));
    ASSERT_EQ(building.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(codeOf(saveAt(own, "During", march(12, 10))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    EXPECT_FALSE(seriesList(kIsThere));

    waitUntilPaused();
    resume();
    EXPECT_EQ(imported.get(), 600u);
    EXPECT_TRUE(seriesList(kIsThere));
    EXPECT_EQ(onTheTwelfth(own), 1202u);
}

TEST_F(OwnWritingThreads, AnImportChangesStoredEventsInPartsThatAllShowInAShortLastTransaction)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    ASSERT_EQ(own->importICSDataIntoCalendarOptions(fileOf(600), own->defaultCalendarForNewEvents()).count(), 600u);
    const ZvObjectID first = own->eventWithUniqueId("e0")->objectID();
    const auto open = own->eventWithUniqueId("e599");

    pauseAfterTheFirstPart();
    auto imported = importInBackground(own, changedFileOf(600));
    waitUntilPaused();
    EXPECT_EQ(titledOnTheTwelfth(own, "Imported"), 600u);
    EXPECT_EQ(titledOnTheTwelfth(other, "Imported"), 600u);
    EXPECT_EQ(own->eventWithUniqueId("e0")->title(), "Imported");
    const int waitsBefore = WriteTurns::mainThreadWaits();
    EXPECT_EQ(codeOf(saveAt(own, "Between", march(12, 8))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore);
    resume();
    EXPECT_EQ(imported.get(), 600u);

    // All show at once, under the rows that they had, in a transaction that does not grow with them.
    EXPECT_LT(StatementHook::statementsInTransactionWith("UPDATE unseen_writes SET is_finished"), 40u);
    EXPECT_EQ(titledOnTheTwelfth(own, "Changed"), 600u);
    EXPECT_EQ(titledOnTheTwelfth(other, "Changed"), 600u);
    EXPECT_EQ(own->eventWithUniqueId("e0")->objectID(), first);
    open->refresh();
    EXPECT_EQ(open->title(), "Changed");
    EXPECT_EQ(rowsIn(own), 601);
    EXPECT_EQ(waits.onMainThread(), 0);
}

TEST_F(OwnWritingThreads, WhatTheUserChangesOrDeletesWhileAnImportChangesItIsMergedAtItsEnd)
{
    const auto own = make<ZvEventStore>(path);
    ASSERT_EQ(own->importICSDataIntoCalendarOptions(fileOf(600), own->defaultCalendarForNewEvents()).count(), 600u);
    // After the first part, which changed the first events.
    pauseAfterTheFirstPart();
    auto imported = importInBackground(own, changedFileOf(600));
    waitUntilPaused();
    const auto edited = own->eventWithUniqueId("e3");
    edited->setTitle("Mine");
    EXPECT_EQ(own->saveEventSpanError(edited, Span::All), std::nullopt);
    EXPECT_EQ(own->removeEventSpanError(own->eventWithUniqueId("e4"), Span::All), std::nullopt);
    resume();
    EXPECT_EQ(imported.get(), 600u);

    // The user's change is newer than the file's; the deleted event is the file's again, once.
    ASSERT_NE(own->eventWithUniqueId("e4"), nullptr);
    EXPECT_EQ(own->eventWithUniqueId("e3")->title(), "Mine");
    EXPECT_EQ(own->eventWithUniqueId("e4")->title(), "Changed");
    EXPECT_EQ(titledOnTheTwelfth(own, "Changed"), 599u);
    EXPECT_EQ(onTheTwelfth(make<ZvEventStore>(path)), 600u);
    EXPECT_EQ(rowsIn(own), 600);
}

TEST_F(OwnWritingThreads, ASeriesThatAnImportChangedReadsAndSavesAsItShowsBeforeItsRowsAreFolded)
{
    const auto series = [](const char* more, const char* moved, bool hasThird) {
        return "BEGIN:VCALENDAR\n" + vevent(format("UID:s\n%@\nDTSTART:20260312T100000\nDTEND:20260312T103000", more)) +
               vevent(format("UID:s\nRECURRENCE-ID:20260313T100000\nDTSTART:20260313T110000\nDTEND:20260313T113000\n"
                             "LAST-MODIFIED:20260101T000000Z\nSUMMARY:%@",
                             moved)) +
               (hasThird ? vevent("UID:s\nRECURRENCE-ID:20260314T100000\nDTSTART:20260314T120000\n"
                                  "DTEND:20260314T123000\nSUMMARY:Third")
                         : "") +
               "END:VCALENDAR\n";
    };
    ASSERT_EQ(store
                  ->importICSDataIntoCalendarOptions(series("RRULE:FREQ=DAILY;COUNT=3\nSUMMARY:Daily", "Moved", true),
                                                     store->defaultCalendarForNewEvents())
                  .count(),
              1u);
    EXPECT_EQ(agenda(), std::vector<std::string>({"03-12 10:00 Daily", "03-13 11:00 Moved", "03-14 12:00 Third"}));

    // Two days now: the third day's occurrence goes, and the second's is changed. Once the commit that shows it all
    // is made, before anything is folded:
    hook.once("UPDATE unseen_writes SET is_finished", [this] { pauseAt(kBeginWriting, 1); });
    auto imported = importInBackground(
        store, series("RRULE:FREQ=DAILY;COUNT=2\nSUMMARY:Changed\nLAST-MODIFIED:20260101T000000Z", "Again", false));
    waitUntilPaused();
    bool isFolded = true;
    store->core().read([&](Tables& tables) { isFolded = !tables.hasClaims(); });
    ASSERT_FALSE(isFolded);
    EXPECT_EQ(agenda(), std::vector<std::string>({"03-12 10:00 Changed", "03-13 11:00 Again"}));
    const auto first = store->eventWithUniqueId("s");
    ASSERT_NE(first, nullptr);
    first->setTitle("Mine");
    save(first, Span::ThisOccurrence);
    const std::vector<std::string> edited = {"03-12 10:00 Mine", "03-13 11:00 Again"};
    EXPECT_EQ(agenda(), edited);
    resume();
    EXPECT_EQ(imported.get(), 1u);

    EXPECT_EQ(agenda(), edited);
    // The series, and the two occurrences that differ from it.
    EXPECT_EQ(rowsIn(store), 3);
}

TEST_F(OwnWritingThreads, AnImportOfTheMainThreadLeavesWhatOtherWritesLeftToTheBackground)
{
    const Ref<ZvEventStore> seed = make<ZvEventStore>(path);
    ASSERT_EQ(seed->importICSDataIntoCalendarOptions(fileOf(600), seed->defaultCalendarForNewEvents()).count(), 600u);
    environment.drain();
    const struct {
        const char* name;
        /// Leaves the store what other writes left, with the background work that would see to it paused; answers
        /// the store, and the write that is paused, if any.
        std::function<std::pair<Ref<ZvEventStore>, std::future<std::size_t>>()> leave;
        /// What that work begins with, in each of its transactions.
        const char* work;
    } cases[] = {
        {"the stored events that a finished import changed, before they are folded",
         [&] {
             hook.once("UPDATE unseen_writes SET is_finished", [this] { pauseAt(kBeginWriting, 1); });
             return std::pair(seed, importInBackground(seed, changedFileOf(600)));
         },
         "SELECT id, claimed_by FROM items"},
        {"what a killed import left, before the opening removes it",
         [&] {
             {
                 // As an import that was killed after its first part leaves it: a number that nobody works under.
                 Tables tables(path);
                 Transaction transaction(tables.database(), Transaction::Kind::Writing);
                 tables.beginTransaction();
                 tables.beginUnseen(tables.nextUnseenNumber());
                 ItemRecord left = ItemRecord::blank(EntityType::Event);
                 left.uid = "killed";
                 left.calendarID = tables.eventsWithUID("e0").at(0).calendarID;
                 tables.put(left);
                 transaction.commit();
             }
             pauseAt(kBeginWriting, 1);
             return std::pair(make<ZvEventStore>(path), std::future<std::size_t>());
         },
         "DELETE FROM items WHERE id >"},
    };
    int added = 0;
    for (const auto& [name, leave, work] : cases) {
        SCOPED_TRACE(name);
        paused = {};
        resumed = {};
        auto [target, pausedImport] = leave();
        waitUntilPaused();

        // The user adds one event of a file, which the main thread imports.
        const std::string uid = format("one%d", added++);
        const auto one =
            target->importICSDataIntoCalendarOptions(fileOf(1, uid), target->defaultCalendarForNewEvents());
        EXPECT_EQ(one.count(), 1u);
        EXPECT_EQ(StatementHook::mainThreadStatementsWith(work), 0u) << "The main thread did the background's work";
        EXPECT_NE(target->eventWithUniqueId(uid + "0"), nullptr);
        resume();
        if (pausedImport.valid()) {
            EXPECT_EQ(pausedImport.get(), 600u);
        }

        // Which the background does.
        environment.drain();
        EXPECT_EQ(rowsIn(target), 600 + added);
        EXPECT_EQ(onTheTwelfth(make<ZvEventStore>(path)), std::size_t(600 + added));
    }
}

TEST_F(OwnWritingThreads, TwoImportsOfOneFileAtOnceMakeNoTwins)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    const std::string file = fileOf(600);
    // The first import has stored a part of the file unseen; the second stores those again, and the rest first.
    pauseAfterTheFirstPart();
    auto first = importInBackground(own, file);
    waitUntilPaused();
    EXPECT_EQ(importInBackground(other, file).get(), 600u);
    EXPECT_EQ(onTheTwelfth(own), 600u);
    resume();
    EXPECT_EQ(first.get(), 600u);

    EXPECT_EQ(onTheTwelfth(own), 600u);
    EXPECT_EQ(onTheTwelfth(make<ZvEventStore>(path)), 600u);
    EXPECT_EQ(rowsIn(own), 600);
    EXPECT_NE(own->eventWithUniqueId("e0"), nullptr);
    EXPECT_NE(own->eventWithUniqueId("e599"), nullptr);
}

TEST_F(OwnWritingThreads, TwoImportsThatChangeTheSameStoredEventsAtOnceLeaveEachOnceUnderItsRow)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    ASSERT_EQ(own->importICSDataIntoCalendarOptions(fileOf(600), own->defaultCalendarForNewEvents()).count(), 600u);
    const ZvObjectID first = own->eventWithUniqueId("e0")->objectID();
    // The first import has claimed the first events; the second takes them over, and the first merges them again
    // at its end.
    pauseAfterTheFirstPart();
    auto firstImport = importInBackground(own, changedFileOf(600));
    waitUntilPaused();
    EXPECT_EQ(importInBackground(other, changedFileOf(600)).get(), 600u);
    EXPECT_EQ(titledOnTheTwelfth(own, "Changed"), 600u);
    resume();
    EXPECT_EQ(firstImport.get(), 600u);

    EXPECT_EQ(titledOnTheTwelfth(own, "Changed"), 600u);
    EXPECT_EQ(titledOnTheTwelfth(make<ZvEventStore>(path), "Changed"), 600u);
    EXPECT_EQ(own->eventWithUniqueId("e0")->objectID(), first);
    EXPECT_EQ(rowsIn(own), 600);
}

TEST_F(OwnWritingThreads, AnImportTakesTheNextNumberWhileAWriterWhoseFirstTransactionFailedStillHoldsItsOwn)
{
    const auto own = make<ZvEventStore>(path);
    // The byte of the number that the first import of a file takes, as a writer still holds it whose transaction that
    // took the number was just rolled back.
    const FileByteLock failed(path, 1);
    ASSERT_TRUE(failed.isHeld());
    EXPECT_EQ(importInBackground(own, fileOf(30)).get(), 30u);
    EXPECT_EQ(onTheTwelfth(own), 30u);
}

TEST_F(OwnWritingThreads, TheBusyTextNamesAnotherAppOnlyWhenAnotherProcessHoldsTheLock)
{
    const auto own = make<ZvEventStore>(path);
    const auto sameProcess = make<ZvEventStore>(path);
    ASSERT_FALSE(saveAt(own, "Mine", march(12, 8)));

    // A writer of this process that does not end.
    pauseAt("INSERT INTO items", 1);
    auto held = std::async(std::launch::async, [&] { return saveAt(sameProcess, "Held", march(12, 9)); });
    waitUntilPaused();
    const int waitsBefore = WriteTurns::mainThreadWaits();
    const auto here = saveAt(own, "Refused", march(12, 10));
    EXPECT_EQ(codeOf(here), codeOf(ZvErrorCode::DatabaseBusy));
    EXPECT_THAT(here.value_or(Error()).localizedDescription, HasSubstr("still being saved"));
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    EXPECT_EQ(waits.onMainThread(), 0);
    resume();
    EXPECT_EQ(held.get(), std::nullopt);

    LockingProcess locker(path);
    const auto elsewhere = saveAt(own, "Refused", march(12, 10));
    EXPECT_EQ(codeOf(elsewhere), codeOf(ZvErrorCode::DatabaseBusy));
    EXPECT_THAT(elsewhere.value_or(Error()).localizedDescription, HasSubstr("Another app"));
    EXPECT_GT(waits.onMainThread(), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    locker.release();
    EXPECT_EQ(onTheTwelfth(own), 2u);
}

TEST_F(OwnWritingThreads, TheOpeningErrorOnTheMainThreadAnswersBeforeTheCheckOfTheWholeFile)
{
    ASSERT_FALSE(saveAt(make<ZvEventStore>(path), "Mine", march(12, 8)));
    environment.drain();
    pauseAt("PRAGMA integrity_check", 1);
    const auto own = make<ZvEventStore>(path);
    waitUntilPaused();

    EXPECT_EQ(own->openingError(), std::nullopt);
    EXPECT_EQ(onTheTwelfth(own), 1u);
    resume();
    // A change still waits for the verdict, so that none goes into a file that is then set aside.
    EXPECT_EQ(codeOf(saveAt(own, "After", march(12, 9))), 0);
    EXPECT_EQ(onTheTwelfth(own), 2u);
}

/// Kills a child process at a statement of its import, counted from the store's opening.
class KilledImport : public StoreTest {
public:
    const std::string path = environment.folders().data + "/Killed.sqlite";

    static int _traced(unsigned, void*, void* statement, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::string_view(sql).starts_with("UPDATE unseen_writes SET is_finished"))
            statementsLeftAtTheEnd = statementsLeft;
        if (--statementsLeft == 0)
            raise(SIGKILL);
        return 0;
    }
    static int _install(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &KilledImport::_traced, nullptr);
        return SQLITE_OK;
    }
    static inline long statementsLeft = -1;
    /// When the statement that shows the import ran.
    static inline long statementsLeftAtTheEnd = 0;

    /// Opens the store at the path, and imports the file, killed at the statement if there is one.
    static void importKilled(const std::string& path, const std::string& file, long killedAt)
    {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&KilledImport::_install));
        statementsLeft = killedAt;
        const auto own = make<ZvEventStore>(path);
        std::ignore = own->importICSDataIntoCalendarOptions(file, own->defaultCalendarForNewEvents());
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&KilledImport::_install));
    }
};

TEST_F(KilledImport, LeavesAllOfItOrNoneWhereverItIsKilled)
{
    constexpr int kEvents = 700;
    const std::string file = OwnWritingThreads::fileOf(kEvents, "k");
    const std::string changed = OwnWritingThreads::changedFileOf(kEvents, "k");
    const struct {
        const char* name;
        /// What the store held before, if anything.
        std::optional<std::string> stored;
        const std::string& imported;
        const char* title;
    } cases[] = {
        {"into an empty store", std::nullopt, file, "Imported"},
        {"over the events that it changes", file, changed, "Changed"},
    };
    for (const auto& [name, stored, imported, title] : cases) {
        SCOPED_TRACE(name);
        const auto prepare = [&, &stored = stored](const std::string& at) {
            if (stored) {
                const auto before = make<ZvEventStore>(at);
                std::ignore = before->importICSDataIntoCalendarOptions(*stored, before->defaultCalendarForNewEvents());
            }
        };
        // How many statements an import runs in all, and where the one that shows it falls.
        const std::string counting = environment.folders().data + "/Counting-" + std::to_string(stored.has_value());
        prepare(counting);
        importKilled(counting, imported, std::numeric_limits<long>::max());
        const long statements = std::numeric_limits<long>::max() - statementsLeft;
        const long end = std::numeric_limits<long>::max() - statementsLeftAtTheEnd;
        ASSERT_GT(end, kEvents);

        std::mt19937 random(30);
        std::set<std::size_t> outcomes;
        for (int run = 0; run < 16; ++run) {
            // Every other kill falls around the commit that shows the import.
            const long killedAt = run % 2 ? end + std::uniform_int_distribution<long>(-8, 8)(random)
                                          : std::uniform_int_distribution<long>(1, statements)(random);
            const std::string killed = path + std::to_string(run) + std::to_string(stored.has_value());
            prepare(killed);
            const auto identity = [&](const Ref<ZvEventStore>& target) {
                const auto event = target->eventWithUniqueId("k1");
                return event ? event->objectID() : ZvObjectID();
            };
            const ZvObjectID before = identity(make<ZvEventStore>(killed));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                importKilled(killed, imported, killedAt);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            const auto reopened = make<ZvEventStore>(killed);
            const std::size_t found = OwnWritingThreads::titledOnTheTwelfth(reopened, title);
            EXPECT_TRUE(found == 0 || found == kEvents) << found << " after statement " << killedAt;
            EXPECT_EQ(OwnWritingThreads::onTheTwelfth(reopened), stored ? kEvents : found);
            if (stored) {
                EXPECT_EQ(identity(reopened), before) << "after statement " << killedAt;
            }
            outcomes.insert(found);

            // What a killed import left takes no room once the store that opens next has done its background work,
            // and the next import stores the file whole.
            environment.drain();
            EXPECT_EQ(OwnWritingThreads::titledOnTheTwelfth(reopened, title), found) << "after statement " << killedAt;
            EXPECT_EQ(OwnWritingThreads::onTheTwelfth(reopened), stored ? kEvents : found);
            EXPECT_EQ(OwnWritingThreads::rowsIn(reopened), stored ? kEvents : std::int64_t(found))
                << "after statement " << killedAt;
            std::ignore = reopened->importICSDataIntoCalendarOptions(imported, reopened->defaultCalendarForNewEvents());
            EXPECT_EQ(OwnWritingThreads::titledOnTheTwelfth(reopened, title), std::size_t{kEvents});
            // An import of the main thread leaves what it changed to be folded in the background.
            environment.drain();
            EXPECT_EQ(OwnWritingThreads::rowsIn(reopened), kEvents) << "after statement " << killedAt;
        }
        // The kills fell both before and after the import's last transaction.
        EXPECT_EQ(outcomes.size(), 2u);
    }
}

} // namespace
} // namespace tallix
