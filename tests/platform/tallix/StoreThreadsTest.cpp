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

/// The app's own writing on real threads: a long import beside the main thread's reads and saves.
class OwnWritingThreads : public StoreTest {
public:
    OwnWritingThreads() : StoreTest(Threading::Real) {}

    const std::string path = environment.folders().data + "/Own.sqlite";

    /// A file of so many events at 9:00 on 12 March, each with a long description.
    static std::string fileOf(int count, const std::string& prefix = "e")
    {
        std::string file = "BEGIN:VCALENDAR\n";
        for (int index = 0; index < count; ++index)
            file += vevent(format("UID:%@%d\nDTSTART:20260312T090000\nSUMMARY:Imported\nDESCRIPTION:%@", prefix, index,
                                  std::string(300, 'd')));
        return file + "END:VCALENDAR\n";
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
    void waitUntilPaused() { ASSERT_EQ(paused.get_future().wait_for(10s), std::future_status::ready); }
    void resume() { resumed.set_value(); }

    LockWaits waits;
    StatementHook hook;
    std::promise<void> paused;
    std::promise<void> resumed;
    std::atomic<bool> waitedInVain = false;

    void TearDown() override { EXPECT_FALSE(waitedInVain) << "The main thread waited for the paused work"; }
};

// What a writing transaction begins with: the first one of an import numbers it, the next ones each store a part.
constexpr const char* kBeginWriting = "BEGIN IMMEDIATE";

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
    pauseAt(kBeginWriting, 3);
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
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (WriteTurns::mainThreadWaits() == waitsBefore && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
    resume();
    ASSERT_EQ(inside.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(codeOf(saveAt(own, "Inside", march(12, 10))), 0);
    EXPECT_EQ(WriteTurns::mainThreadWaits(), waitsBefore + 1);
    EXPECT_EQ(imported.get(), 600u);
    EXPECT_EQ(waits.onMainThread(), 0);
    EXPECT_EQ(onTheTwelfth(own), 602u);
}

TEST_F(OwnWritingThreads, AStoreOpenedBetweenThePartsOfAnImportHoldsUpNeitherItsNextPartNorASave)
{
    const auto own = make<ZvEventStore>(path);
    pauseAt(kBeginWriting, 3);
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
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (WriteTurns::mainThreadWaits() == waitsBefore && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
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

TEST_F(OwnWritingThreads, TwoImportsOfOneFileAtOnceMakeNoTwins)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    const std::string file = fileOf(600);
    // The first import has stored a part of the file unseen; the second stores those again, and the rest first.
    pauseAt(kBeginWriting, 3);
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

/// Kills a child process at a statement of its import, counted from the import's first.
class KilledImport : public StoreTest {
public:
    const std::string path = environment.folders().data + "/Killed.sqlite";

    static int _traced(unsigned, void*, void*, void*)
    {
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
};

TEST_F(KilledImport, LeavesAllOfItOrNoneWhereverItIsKilled)
{
    constexpr int kEvents = 700;
    const std::string file = OwnWritingThreads::fileOf(kEvents, "k");
    // How many statements an import runs in all, counting from the store's opening.
    {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&KilledImport::_install));
        statementsLeft = std::numeric_limits<long>::max();
        const auto counting = make<ZvEventStore>(environment.folders().data + "/Counting.sqlite");
        std::ignore = counting->importICSDataIntoCalendarOptions(file, counting->defaultCalendarForNewEvents());
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&KilledImport::_install));
    }
    const long statements = std::numeric_limits<long>::max() - statementsLeft;
    ASSERT_GT(statements, kEvents);

    std::mt19937 random(30);
    std::set<std::size_t> outcomes;
    for (int run = 0; run < 16; ++run) {
        // Every other kill falls among the last statements, around the commit that shows the import.
        const long killedAt = run % 2 ? statements - std::uniform_int_distribution<long>(0, 15)(random)
                                      : std::uniform_int_distribution<long>(1, statements)(random);
        const std::string killed = path + std::to_string(run);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&KilledImport::_install));
            statementsLeft = killedAt;
            const auto own = make<ZvEventStore>(killed);
            std::ignore = own->importICSDataIntoCalendarOptions(file, own->defaultCalendarForNewEvents());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const auto reopened = make<ZvEventStore>(killed);
        const std::size_t found = OwnWritingThreads::onTheTwelfth(reopened);
        EXPECT_TRUE(found == 0 || found == kEvents) << found << " after statement " << killedAt;
        outcomes.insert(found);

        // What a killed import left takes no room once the store that opens next has done its background work, and
        // the next import stores the file whole.
        environment.drain();
        EXPECT_EQ(OwnWritingThreads::rowsIn(reopened), std::int64_t(found)) << "after statement " << killedAt;
        std::ignore = reopened->importICSDataIntoCalendarOptions(file, reopened->defaultCalendarForNewEvents());
        EXPECT_EQ(OwnWritingThreads::onTheTwelfth(reopened), std::size_t{kEvents});
        EXPECT_EQ(OwnWritingThreads::rowsIn(reopened), kEvents) << "after statement " << killedAt;
    }
    // The kills fell both before and after the import's last transaction.
    EXPECT_EQ(outcomes.size(), 2u);
}

} // namespace
} // namespace tallix
