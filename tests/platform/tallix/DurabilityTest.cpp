#include "platform/foundation/Files.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/StoreCore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace tallix {
namespace {

using testing::HasSubstr;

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

TEST_F(Durability, AForeignOrNewerFileIsRefusedAndLeftAsItWas)
{
    ASSERT_FALSE(writeFileAtomically(path, ""));
    Database(path).executeScript("CREATE TABLE recipes (name)");
    expectRefusedAndUntouched(ZvErrorCode::DatabaseDamaged);

    ASSERT_FALSE(writeFileAtomically(path, ""));
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    Database(path).executeScript("PRAGMA user_version = 2");
    expectRefusedAndUntouched(ZvErrorCode::DatabaseIsNewer);
}

/// Changes the bytes of a closed database, or of the files beside it.
struct Damage {
    const char* kind;
    std::function<void(std::string& database, std::string& log)> apply;
    bool isFound = true;
};

constexpr std::size_t kPageSize = 4096;

const Damage kDamages[] = {
    {"cut to half its length", [](std::string& file, std::string&) { file.resize(file.size() / 2); }},
    {"cut to its first page", [](std::string& file, std::string&) { file.resize(kPageSize); }},
    {"cut inside its header", [](std::string& file, std::string&) { file.resize(60); }},
    {"zeroed first page", [](std::string& file, std::string&) { std::fill_n(file.begin(), kPageSize, '\0'); }},
    {"zeroed last page", [](std::string& file, std::string&) { std::fill(file.end() - kPageSize, file.end(), '\0'); }},
    {"flipped name in the header", [](std::string& file, std::string&) { file[3] ^= 0x20; }},
    {"flipped page size", [](std::string& file, std::string&) { file[16] ^= 0x7F; }},
    {"flipped kind of the second page", [](std::string& file, std::string&) { file[kPageSize] ^= 0x0F; }},
    {"flipped run in every page after the first",
     [](std::string& file, std::string&) {
         for (std::size_t page = kPageSize; page < file.size(); page += kPageSize)
             std::for_each(file.begin() + page, file.begin() + page + 64, [](char& byte) { byte ^= 0x5A; });
     }},
    {"another kind of file", [](std::string& file, std::string&) { file.assign(2 * kPageSize, 'x'); }},
    {"garbage write-ahead log", [](std::string&, std::string& log) { log.assign(8 * kPageSize, 'Z'); }, false},
};

class DamagedFile : public Durability, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsReportedAndSetAsideOrLosesNoSave)
{
    constexpr int kSavedEvents = 60;
    {
        const auto small = make<ZvEventStore>(path);
        ASSERT_EQ(
            small->importICSDataIntoCalendarOptions(manyEvents(0, kSavedEvents), small->defaultCalendarForNewEvents())
                .size(),
            kSavedEvents);
    }
    ASSERT_FALSE(fileExists(path + "-wal"));
    std::string file = readFile(path).value();
    std::string log;
    GetParam().apply(file, log);
    ASSERT_FALSE(writeFileAtomically(path, file));
    if (!log.empty()) {
        ASSERT_FALSE(writeFileAtomically(path + "-wal", log));
    }

    const auto reopened = make<ZvEventStore>(path);
    if (!GetParam().isFound) {
        EXPECT_EQ(reopened->openingError(), std::nullopt);
        EXPECT_EQ(std::ssize(reopened->eventsMatchingPredicate({march(11), march(12)})), kSavedEvents);
        EXPECT_EQ(codeOf(addEventTo(reopened)), 0);
        return;
    }
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_THAT(reopened->openingError().value_or(Error()).localizedDescription, HasSubstr("is damaged"));
    EXPECT_EQ(codeOf(addEventTo(reopened)), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_THAT(reopened->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_TRUE(environment.consoleContains("is damaged and is set aside"));

    // Aside, untouched, with whatever SQLite had made beside it.
    EXPECT_TRUE(readFile(path + ".damaged") == file);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(fileExists(path + suffix)) << suffix;

    // Only the host's next store starts again, empty.
    const auto fresh = make<ZvEventStore>(path);
    EXPECT_EQ(fresh->openingError(), std::nullopt);
    EXPECT_THAT(fresh->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_EQ(codeOf(addEventTo(fresh)), 0);
    EXPECT_EQ(fresh->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const std::string& word : splitAtWhitespace(info.param.kind))
        name += capitalized(word);
    return replacingOccurrences(name, "-", "");
});

TEST_F(Durability, DamageThatAStatementMeetsFailsItStopsWritingAndReachesEveryStoreOnTheFile)
{
    const auto first = make<ZvEventStore>(path);
    const auto second = make<ZvEventStore>(path);
    ASSERT_FALSE(addEventTo(first));
    Database(path).executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    std::string file = readFile(path).value();
    std::fill(file.begin() + kPageSize, file.end(), '\0');
    {
        const auto damaged = std::unique_ptr<FILE, decltype(&fclose)>(fopen(path.c_str(), "r+"), fclose);
        ASSERT_EQ(fwrite(file.data(), 1, file.size(), damaged.get()), file.size());
    }
    // A change to the log, on the first page only, makes the stores read their pages again.
    Database(path).executeScript("PRAGMA user_version = 1");
    file = readFile(path).value();

    EXPECT_THAT(first->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_EQ(codeOf(first->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_EQ(codeOf(addEventTo(first)), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_TRUE(readFile(path + ".damaged") == file);
    EXPECT_FALSE(fileExists(path));

    // The other store still has the file open, and learns that it was set aside.
    const auto announced = listen(ZvEventStoreChangedNotification, second);
    EXPECT_TRUE(environment.waitUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(codeOf(second->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_EQ(codeOf(addEventTo(second)), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_TRUE(readFile(path + ".damaged") == file);
    EXPECT_FALSE(fileExists(path));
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
    const auto refusal = store->saveEventSpanError(second, Span::ThisAndFuture);
    EXPECT_EQ(codeOf(refusal), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_THAT(refusal.value_or(Error()).localizedDescription, HasSubstr("disk may be full"));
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
        own->core().write([](Tables& tables) {
            tables.database().executeScript(
                "PRAGMA cache_size = 1; DELETE FROM items WHERE id % 2; UPDATE items SET title = notes");
            raise(SIGKILL);
        });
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
