#include "platform/foundation/Files.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/StoreCore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace tallix {
namespace {

class Durability : public StoreTest {
public:
    const std::string path = environment.folders().data + "/Other.sqlite";

    /// Into another store's default calendar.
    static std::optional<Error> addEventTo(const Ref<ZvEventStore>& target)
    {
        const auto event = ZvEvent::eventWithEventStore(target);
        event->setCalendar(target->defaultCalendarForNewEvents());
        event->setStartDate(march(11, 9));
        return target->saveEventSpanError(event, Span::All);
    }

    void expectRefusedAndUntouched(ZvErrorCode code) const
    {
        const auto before = readFile(path);
        {
            const auto refused = make<ZvEventStore>(path);
            EXPECT_EQ(codeOf(refused->openingError()), codeOf(code));
            EXPECT_EQ(codeOf(addEventTo(refused)), codeOf(code));
            EXPECT_THAT(refused->sources(), IsEmpty());
        }
        EXPECT_TRUE(readFile(path) == before);
    }

    static std::string manyEvents(int batch, int count)
    {
        std::string file;
        for (int index = 0; index < count; ++index)
            file += vevent(
                format("UID:%d-%d\nDTSTART:20260311T090000\nDESCRIPTION:%@", batch, index, std::string(500, 'x')));
        return file;
    }
};

TEST_F(Durability, TheFilesAreOpenToTheirOwnerAlone)
{
    data.addEvent("Private", march(11, 9));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat status {};
        ASSERT_EQ(stat((ZvEventStore::defaultPath() + suffix).c_str(), &status), 0) << suffix;
        EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u) << suffix;
    }
}

TEST_F(Durability, ADamagedForeignOrNewerFileIsRefusedAndLeftAsItWas)
{
    ASSERT_FALSE(writeFileAtomically(path, std::string(8192, 'x')));
    expectRefusedAndUntouched(ZvErrorCode::StorageFailure);

    ASSERT_FALSE(writeFileAtomically(path, ""));
    Database(path).executeScript("CREATE TABLE recipes (name)");
    expectRefusedAndUntouched(ZvErrorCode::StorageFailure);

    ASSERT_FALSE(writeFileAtomically(path, ""));
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    Database(path).executeScript("PRAGMA user_version = 2");
    expectRefusedAndUntouched(ZvErrorCode::DatabaseIsNewer);
}

TEST_F(Durability, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
    const std::string taken = environment.folders().data + "/taken";
    ASSERT_FALSE(writeFileAtomically(taken, ""));
    const auto store = make<ZvEventStore>(taken + "/Calendar.sqlite");
    EXPECT_EQ(codeOf(store->openingError()), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_TRUE(environment.consoleContains(taken + ": File exists"));
}

TEST_F(Durability, ADamagedRowHidesNoOther)
{
    data.addEvent("Damaged", march(11, 9));
    data.addEvent("Whole", march(11, 10));
    Database(ZvEventStore::defaultPath())
        .executeScript("UPDATE items SET details = '{\"alarms\":' WHERE title = 'Damaged'");
    EXPECT_THAT(agenda(), ElementsAre("03-11 10:00 Whole"));
}

TEST_F(Durability, ALockedDatabaseRefusesASaveUntilItIsFreeAndCanStillBeRead)
{
    const auto event = data.addEvent("Before", march(11, 9));
    store->core().read([](Tables& tables) { tables.database().executeScript("PRAGMA busy_timeout = 0"); });
    event->setTitle("After");
    {
        Database other(ZvEventStore::defaultPath());
        const Transaction lock(other, Transaction::Kind::Writing);
        EXPECT_EQ(codeOf(store->saveEventSpanError(event, Span::All)), codeOf(ZvErrorCode::StorageFailure));
        EXPECT_TRUE(data.occurrence("Before", march(11)));
    }
    save(event);
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 After"));
}

TEST_F(Durability, AFullDiskLeavesNoHalfOfAnImportOrOfASplit)
{
    data.addRepeatingEvent("Run", march(10, 7), 1h, RecurrenceFrequency::Daily,
                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(2));
    store->core().read([](Tables& tables) { tables.database().executeScript("PRAGMA max_page_count = 30"); });
    EXPECT_THAT(import(manyEvents(0, 500)), IsEmpty());

    const auto second = data.occurrence("Run", march(11));
    second->setNotes(std::string(200'000, 'x'));
    EXPECT_EQ(codeOf(store->saveEventSpanError(second, Span::ThisAndFuture)), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_THAT(agenda(), ElementsAre("03-10 07:00 Run", "03-11 07:00 Run"));

    second->setNotes("Short");
    save(second, Span::ThisAndFuture);
}

TEST_F(Durability, AKilledWriterLeavesEveryAcknowledgedSaveAndNoPartOfAnother)
{
    constexpr int kEventsPerImport = 40;
    constexpr int kAcknowledgedImports = 5;
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);

    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // It dies in the middle of a transaction that has already spilled into the log.
        const auto own = make<ZvEventStore>(path);
        for (int batch = 0; batch < kAcknowledgedImports; ++batch) {
            const auto saved = own->importICSDataIntoCalendarOptions(manyEvents(batch, kEventsPerImport),
                                                                     own->defaultCalendarForNewEvents());
            if (saved.empty() || write(channel[1], "+", 1) != 1)
                _exit(1);
        }
        // The writer never hears the answer: it is killed inside the transaction.
        static_cast<void>(own->core().write([](Tables& tables) {
            tables.database().executeScript(
                "PRAGMA cache_size = 1; DELETE FROM items WHERE id % 2; UPDATE items SET title = notes");
            raise(SIGKILL);
        }));
        _exit(1);
    }

    close(channel[1]);
    int acknowledged = 0;
    for (char mark = 0; read(channel[0], &mark, 1) == 1;)
        ++acknowledged;
    close(channel[0]);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(acknowledged, kAcknowledgedImports);

    const auto reopened = make<ZvEventStore>(path);
    const auto events = reopened->eventsMatchingPredicate({march(11), march(12)});
    EXPECT_EQ(std::ssize(events), kAcknowledgedImports * kEventsPerImport);
    EXPECT_THAT(events, testing::Each(testing::ResultOf([](const auto& event) { return event->title(); }, "")));
    EXPECT_FALSE(addEventTo(reopened));
}

class StoreThreads : public StoreTest {
public:
    StoreThreads() : StoreTest(Threading::Real) {}
};

TEST_F(StoreThreads, BackgroundReadersAndASecondWriterSeeWholeSavesOnly)
{
    constexpr int kRounds = 25;
    const auto shared = data.addRepeatingEvent("Run", march(1, 7), 1h, RecurrenceFrequency::Daily,
                                               ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(kRounds + 1));
    const ZvCalendarSet calendars{shared->calendar()};
    const auto second = data.otherStore();
    const CompletionGroup group;
    group.async(Queue::serial("reader"), [&] {
        for (int round = 0; round < kRounds; ++round) {
            const auto events = store->eventsMatchingPredicate({march(1), march(31)});
            EXPECT_EQ(std::ranges::count(events, "Run", &ZvEvent::title), kRounds + 1);
            EXPECT_TRUE(ZvOccurrenceSet(events.begin(), events.end()).contains(shared));
            EXPECT_FALSE(store->occurrenceCacheGetOccurrencesForCalendars(calendars).empty());
        }
    });
    group.async(Queue::serial("writer"), [&] {
        for (int round = 0; round < kRounds; ++round)
            second->importICSDataIntoCalendarOptions(vevent(format("UID:%d\nDTSTART:20260311T120000", round)),
                                                     second->defaultCalendarForNewEvents());
    });
    for (int round = 0; round < kRounds; ++round) {
        const auto event = data.occurrence("Run", march(round + 2));
        event->setNotes(std::to_string(round));
        save(event, Span::ThisAndFuture);
        shared->setLocation(std::to_string(round));
        save(shared, Span::All);
    }
    group.wait();
    environment.drain();
    EXPECT_EQ(agenda().size(), 2u * kRounds + 1);
}

} // namespace
} // namespace tallix
