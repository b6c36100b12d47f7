#include "platform/foundation/Files.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/StoreCore.h"
#include "support/store/FileCalls.h"
#include "support/store/OtherProcess.h"
#include "support/store/StatementHook.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <thread>

namespace tallix {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The disk as SQLite sees it while this lives: the files in one folder may hold so many bytes, and a write that would
/// need more fails as on a full disk, as does taking room for a file. Unlike a limit on the database's pages, it also
/// holds the write-ahead log and the shared memory beside it. It may also be made read-only, as a disk mounted so.
class FailingDisk {
public:
    /// Only the connections opened from now on see it, and they see no limit until the disk is filled.
    explicit FailingDisk(std::string folder) : _folder(std::move(folder))
    {
        _vfs = *_real;
        _vfs.zName = "full-disk";
        _vfs.pAppData = this;
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = &FailingDisk::_open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk()
    {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }

    /// What is written now is all that fits.
    void fill() { _capacity = used(); }
    /// The folder's files open as the system opens them on a read-only disk: for reading only, and a missing one not at
    /// all. Other folders are on other disks, though no file anywhere can be renamed.
    void makeReadOnly() { _isReadOnly = true; }
    void makeRoom() { _capacity = std::numeric_limits<std::uintmax_t>::max(); }

    std::uintmax_t used() const
    {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(_folder))
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        return bytes;
    }

private:
    struct File {
        sqlite3_file base;
        FailingDisk* disk;
        sqlite3_file* real;
        const char* name;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int _open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* opened, int flags, int* outFlags)
    {
        auto* const disk = static_cast<FailingDisk*>(vfs->pAppData);
        auto* const file = reinterpret_cast<File*>(opened);
        file->disk = disk;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->name = name;
        if (disk->_isReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0 &&
            (!name || std::string_view(name).starts_with(disk->_folder + "/"))) {
            if (!name || !fileExists(name)) {
                file->base.pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int status = disk->_real->xOpen(disk->_real, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &disk->_methodsFor(*file->real->pMethods) : nullptr;
        return status;
    }

    const sqlite3_io_methods& _methodsFor(const sqlite3_io_methods& methods)
    {
        _methods = methods;
        _methods.xClose = [](sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); };
        _methods.xRead = [](sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset) {
            return real(file)->pMethods->xRead(real(file), bytes, count, offset);
        };
        _methods.xWrite = [](sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
            sqlite3_int64 size = 0;
            real(file)->pMethods->xFileSize(real(file), &size);
            const FailingDisk& disk = *reinterpret_cast<File*>(file)->disk;
            const auto growth = std::max<sqlite3_int64>(0, offset + count - size);
            if (growth > 0 && disk.used() + growth > disk._capacity)
                return SQLITE_FULL;
            return real(file)->pMethods->xWrite(real(file), bytes, count, offset);
        };
        _methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
            return real(file)->pMethods->xTruncate(real(file), size);
        };
        _methods.xSync = [](sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); };
        _methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
            return real(file)->pMethods->xFileSize(real(file), size);
        };
        _methods.xLock = [](sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); };
        _methods.xUnlock = [](sqlite3_file* file, int level) {
            return real(file)->pMethods->xUnlock(real(file), level);
        };
        _methods.xCheckReservedLock = [](sqlite3_file* file, int* held) {
            return real(file)->pMethods->xCheckReservedLock(real(file), held);
        };
        _methods.xFileControl = [](sqlite3_file* file, int operation, void* argument) {
            return real(file)->pMethods->xFileControl(real(file), operation, argument);
        };
        _methods.xSectorSize = [](sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); };
        _methods.xDeviceCharacteristics = [](sqlite3_file* file) {
            return real(file)->pMethods->xDeviceCharacteristics(real(file));
        };
        _methods.xShmMap = [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
            // SQLite grows the shared memory by writes of its own, which fail as the system's do.
            const auto& opened = *reinterpret_cast<File*>(file);
            std::error_code missing;
            const auto present = std::filesystem::file_size(std::string(opened.name) + "-shm", missing);
            const auto needed = static_cast<std::uintmax_t>(region + 1) * static_cast<std::uintmax_t>(size);
            const auto growth = missing ? needed : needed - std::min(needed, present);
            if (missing && opened.disk->_isReadOnly &&
                std::string_view(opened.name).starts_with(opened.disk->_folder + "/"))
                return SQLITE_CANTOPEN;
            if (extend && growth > 0 && opened.disk->used() + growth > opened.disk->_capacity) {
                errno = ENOSPC;
                return SQLITE_IOERR_SHMSIZE;
            }
            return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
        };
        _methods.xShmLock = [](sqlite3_file* file, int offset, int count, int flags) {
            return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
        };
        _methods.xShmBarrier = [](sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); };
        _methods.xShmUnmap = [](sqlite3_file* file, int remove) {
            return real(file)->pMethods->xShmUnmap(real(file), remove);
        };
        _methods.xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int count, void** memory) {
            return real(file)->pMethods->xFetch(real(file), offset, count, memory);
        };
        _methods.xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset, void* memory) {
            return real(file)->pMethods->xUnfetch(real(file), offset, memory);
        };
        return _methods;
    }

    const std::string _folder;
    std::uintmax_t _capacity = std::numeric_limits<std::uintmax_t>::max();
    bool _isReadOnly = false;
    const FileCalls _calls{[this](FileCalls::Kind kind, std::int64_t bytes) {
        if (kind == FileCalls::Kind::Rename)
            return _isReadOnly ? EROFS : 0;
        const bool fits = _capacity - std::min(_capacity, used()) >= static_cast<std::uintmax_t>(bytes);
        return kind == FileCalls::Kind::Allocation && !fits ? ENOSPC : 0;
    }};
    sqlite3_vfs* const _real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
};

class Durability : public StoreTest {
public:
    explicit Durability(Threading threading = Threading::Simulated) : StoreTest(threading) {}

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
    Database(path).executeScript("PRAGMA user_version = 3");
    expectRefusedAndUntouched(ZvErrorCode::DatabaseIsNewer);
}

TEST_F(Durability, AFileRefusedForBeingNewerIsReadByNoThread)
{
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    Database(path).executeScript("PRAGMA user_version = 3");
    const auto refused = make<ZvEventStore>(path);
    ASSERT_EQ(codeOf(refused->openingError()), codeOf(ZvErrorCode::DatabaseIsNewer));

    std::vector<Ref<ZvEvent>> readInBackground = {ZvEvent::eventWithEventStore(refused)};
    Queue::global().async([&] { readInBackground = refused->eventsMatchingPredicate({march(11), march(12)}); });
    environment.drain();
    EXPECT_THAT(readInBackground, IsEmpty());
    EXPECT_THAT(refused->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
}

/// Changes the bytes of a closed database, or of the files beside it, or a record through SQL first.
struct Damage {
    const char* kind;
    std::function<void(std::string& database, std::string& log)> apply;
    bool isFound = true;
    const char* statement = nullptr;
};

void PrintTo(const Damage& damage, std::ostream* stream)
{
    *stream << damage.kind;
}

constexpr std::size_t kPageSize = 4096;

const Damage kDamages[] = {
    {"cut to half its length", [](std::string& file, std::string&) { file.resize(file.size() / 2); }},
    {"cut to its first page", [](std::string& file, std::string&) { file.resize(kPageSize); }},
    {"cut inside its header", [](std::string& file, std::string&) { file.resize(60); }},
    {"zeroed first page", [](std::string& file, std::string&) { std::fill_n(file.begin(), kPageSize, '\0'); }},
    {"zeroed last page", [](std::string& file, std::string&) { std::fill(file.end() - kPageSize, file.end(), '\0'); }},
    // No read or write of a few events needs the page, so only a check of the whole file finds it.
    {"zeroed middle page",
     [](std::string& file, std::string&) {
         std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(file.size() / kPageSize / 2 * kPageSize), kPageSize,
                     '\0');
     }},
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
    // SQLite answers "unsupported file format", which is no full disk.
    {"flipped schema format number", [](std::string& file, std::string&) { file[47] ^= 0x10; }},
    {"calendar record cut short", [](std::string&, std::string&) {}, true,
     "UPDATE calendars SET details = substr(details, 1, 40)"},
    // As a killed writer leaves it when the file is then emptied: its saves are in the log alone.
    {"emptied beside its log",
     [](std::string& file, std::string& log) {
         file.clear();
         log.assign(8 * kPageSize, 'Z');
     }},
    // The reserve shows that a store has been there.
    {"emptied", [](std::string& file, std::string&) { file.clear(); }},
};

/// Zeroes every page of the file but its first, in place, under the stores that have it open, and changes the log so
/// that they read their pages again.
void zeroPagesAfterTheFirstInPlace(const std::string& path)
{
    Database(path).executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    std::string file = readFile(path).value();
    std::fill(file.begin() + kPageSize, file.end(), '\0');
    {
        const auto damaged = std::unique_ptr<FILE, decltype(&fclose)>(fopen(path.c_str(), "r+"), fclose);
        ASSERT_EQ(fwrite(file.data(), 1, file.size(), damaged.get()), file.size());
    }
    Database(path).executeScript("PRAGMA user_version = 1");
}

class DamagedFile : public Durability, public testing::WithParamInterface<Damage> {
protected:
    static constexpr int kSavedEvents = 60;

    /// Stores some events, damages the closed file, and answers the file and its log as damaged.
    std::pair<std::string, std::string> damageStoredFile() const
    {
        {
            const auto small = make<ZvEventStore>(path);
            EXPECT_EQ(small
                          ->importICSDataIntoCalendarOptions(manyEvents(0, kSavedEvents),
                                                             small->defaultCalendarForNewEvents())
                          .count(),
                      kSavedEvents);
        }
        if (GetParam().statement)
            Database(path).executeScript(GetParam().statement);
        EXPECT_FALSE(fileExists(path + "-wal"));
        std::string file = readFile(path).value();
        std::string log;
        GetParam().apply(file, log);
        EXPECT_FALSE(writeFileAtomically(path, file));
        if (!log.empty()) {
            EXPECT_FALSE(writeFileAtomically(path + "-wal", log));
        }
        return {file, log};
    }
};

TEST_P(DamagedFile, IsReportedAndSetAsideOrLosesNoSave)
{
    const auto [file, log] = damageStoredFile();
    const auto reopened = make<ZvEventStore>(path);
    // What only the check of the whole file finds is told once the check has read it.
    environment.drain();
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
    EXPECT_TRUE(readFile(path + ".damaged-wal").value_or("") == log);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(fileExists(path + suffix)) << suffix;

    // Only the host's next store starts again, empty, and tells where the old file went: the first store may have had
    // no screen to tell the user with.
    const auto fresh = make<ZvEventStore>(path);
    EXPECT_EQ(codeOf(fresh->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_THAT(fresh->openingError().value_or(Error()).localizedDescription, HasSubstr(path + ".damaged"));
    EXPECT_TRUE(environment.consoleContains("was set aside as " + path + ".damaged"));
    EXPECT_THAT(fresh->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_EQ(codeOf(addEventTo(fresh)), 0);
    EXPECT_EQ(fresh->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    // It is told once.
    EXPECT_EQ(make<ZvEventStore>(path)->openingError(), std::nullopt);
}

TEST_P(DamagedFile, IsNeverSavedToEvenBeforeItsCheckHasReadIt)
{
    const std::string file = damageStoredFile().first;
    // The store reads the whole file for damage in the background; the user's first save may come before that.
    const auto reopened = make<ZvEventStore>(path);
    const auto saved = addEventTo(reopened);
    if (!GetParam().isFound) {
        EXPECT_EQ(codeOf(saved), 0);
        return;
    }
    EXPECT_EQ(codeOf(saved), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_TRUE(readFile(path + ".damaged") == file);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const std::string& word : splitAtWhitespace(info.param.kind))
        name += capitalized(word);
    return replacingOccurrences(name, "-", "");
});

TEST_F(Durability, TheSetAsideFileIsToldByOneOfTheProcessesThatOpenThePathNextAndNoneIsKeptFromTheNewCalendar)
{
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    std::string file = readFile(path).value();
    file[47] ^= 0x10;
    ASSERT_FALSE(writeFileAtomically(path, file));
    ASSERT_EQ(codeOf(make<ZvEventStore>(path)->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    ASSERT_TRUE(fileExists(path + ".damaged"));

    // Each child opens the path once the parent lets them all go, and says whether it told of the file set aside.
    constexpr int kProcesses = 4;
    int start[2];
    int answers[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(answers), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < kProcesses; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char go = 0;
            static_cast<void>(read(start[0], &go, 1));
            const auto opened = make<ZvEventStore>(path);
            const auto told = opened->openingError();
            const bool namesFile = told && hasCode(*told, ZvErrorCode::DatabaseDamaged) &&
                                   told->localizedDescription.find(path + ".damaged") != std::string::npos;
            // Stores that save at once may keep one another waiting longer than the main thread waits, and the user
            // then tries again.
            auto added = addEventTo(opened);
            for (int again = 0; again < 100 && added && hasCode(*added, ZvErrorCode::DatabaseBusy); ++again)
                added = addEventTo(opened);
            const std::string answer = added       ? format("saving failed with %d\n", codeOf(added))
                                       : namesFile ? std::string("told\n")
                                       : told      ? format("opening failed with %d\n", codeOf(told))
                                                   : std::string("quiet\n");
            _exit(write(answers[1], answer.data(), answer.size()) == std::ssize(answer) ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    close(answers[1]);
    std::string heard;
    for (char character = 0; read(answers[0], &character, 1) == 1;)
        heard += character;
    close(answers[0]);
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);

    std::vector<std::string> lines;
    std::istringstream stream(heard);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    std::ranges::sort(lines);
    EXPECT_THAT(lines, testing::ElementsAre("quiet", "quiet", "quiet", "told"));
    EXPECT_EQ(make<ZvEventStore>(path)->openingError(), std::nullopt);
    EXPECT_EQ(make<ZvEventStore>(path)->eventsMatchingPredicate({march(11), march(12)}).size(), kProcesses + 0u);
}

TEST_F(Durability, EachFileSetAsideAtOnePathIsToldByItsOwnName)
{
    for (const std::string& aside : {path + ".damaged", path + ".damaged-2", path + ".damaged-3"}) {
        ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
        std::string file = readFile(path).value();
        file[47] ^= 0x10;
        ASSERT_FALSE(writeFileAtomically(path, file));
        ASSERT_EQ(codeOf(make<ZvEventStore>(path)->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
        EXPECT_TRUE(readFile(aside) == file) << aside;

        const auto told = make<ZvEventStore>(path)->openingError();
        EXPECT_EQ(codeOf(told), codeOf(ZvErrorCode::DatabaseDamaged));
        EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + aside + "”"));
    }
}

/// How far a child process went that saved into a file.
struct ChildsSaves {
    static constexpr int kImports = 3;

    int acknowledged = 0;
    /// What it answered at its end, or nothing once it was killed.
    std::optional<int> answer;
};

/// Runs `then` in a child process once it has saved some imports into the file, while their saves are in its log.
ChildsSaves inAChildThatSaved(const std::string& path, int eventsPerImport, const std::function<int()>& then)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const auto own = make<ZvEventStore>(path);
        for (int batch = 0; batch < ChildsSaves::kImports; ++batch) {
            const auto saved = own->importICSDataIntoCalendarOptions(Durability::manyEvents(batch, eventsPerImport),
                                                                     own->defaultCalendarForNewEvents());
            if (saved.count() != static_cast<std::size_t>(eventsPerImport) || write(channel[1], "+", 1) != 1)
                _exit(1);
        }
        const std::string end = format("=%d", then());
        _exit(write(channel[1], end.data(), end.size()) == std::ssize(end) ? 0 : 1);
    }
    close(channel[1]);
    std::string heard;
    for (char character = 0; read(channel[0], &character, 1) == 1;)
        heard += character;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    ChildsSaves saves{static_cast<int>(std::ranges::count(heard, '+'))};
    if (const auto end = heard.find('='); end != std::string::npos)
        saves.answer = std::stoi(heard.substr(end + 1));
    return saves;
}

/// A child finds its file damaged with its saves still in the log, and sets it aside. It is killed as it is about to
/// make the given one of the file calls that setting aside makes, and else answers how many it made.
ChildsSaves setAsideStoppedAt(TestEnvironment& environment, const std::string& path, int stoppingCall,
                              int eventsPerImport)
{
    return inAChildThatSaved(path, eventsPerImport, [&] {
        // Damage that only the check of the whole file finds, itself in the log.
        Database(path).executeScript("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                     "replace(sql, '(reach, starts, ends)', '(starts, reach, ends)') "
                                     "WHERE name = 'items_by_time'");
        int made = 0;
        const FileCalls calls([&](FileCalls::Kind kind, std::int64_t) {
            if (kind != FileCalls::Kind::Allocation && ++made == stoppingCall)
                raise(SIGKILL);
            return 0;
        });
        const auto store = make<ZvEventStore>(path);
        // The main thread hears the check's verdict once it has read the file.
        environment.drain();
        const bool isSetAside =
            StoreTest::codeOf(store->openingError()) == StoreTest::codeOf(ZvErrorCode::DatabaseDamaged);
        return isSetAside ? made : -1;
    });
}

/// The events in a file, read through its log without the store, which would refuse a damaged one.
std::int64_t eventsIn(const std::string& file)
{
    sqlite3* connection = nullptr;
    std::int64_t count = -1;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            connection, "SELECT count(*) FROM items NOT INDEXED",
            [](void* counted, int, char** values, char**) {
                *static_cast<std::int64_t*>(counted) = std::stoll(values[0]);
                return 0;
            },
            &count, nullptr);
    }
    sqlite3_close(connection);
    return count;
}

TEST_F(Durability, SettingAFileAsideSyncsItsFolderAfterTheNoticeIsInPlaceAndAfterTheFileIsMoved)
{
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    std::string file = readFile(path).value();
    file[47] ^= 0x10;
    ASSERT_FALSE(writeFileAtomically(path, file));
    // The renames and the syncs of folders, from the notice's rename on.
    std::string calls;
    {
        const FileCalls watching([&](FileCalls::Kind kind, std::int64_t) {
            if (kind == FileCalls::Kind::Rename)
                calls += 'R';
            else if (kind == FileCalls::Kind::FolderSync && !calls.empty())
                calls += 'F';
            return 0;
        });
        ASSERT_EQ(codeOf(make<ZvEventStore>(path)->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    }
    ASSERT_TRUE(readFile(path + ".damaged") == file);
    EXPECT_THAT(calls, testing::MatchesRegex("RFR+F"));
}

TEST_F(Durability, SettingAFileAsideIsEndedByTheNextStoreWhereverItWasStoppedAndKeepsEverySave)
{
    constexpr int kEventsPerImport = 20;
    // The calls that setting aside makes when nothing stops it, and a stop before each of them.
    const std::string whole = environment.folders().data + "/Whole.sqlite";
    const auto unstopped = setAsideStoppedAt(environment, whole, 0, kEventsPerImport);
    ASSERT_GT(unstopped.answer.value_or(0), 3);
    ASSERT_TRUE(fileExists(whole + ".damaged"));
    for (int stop = 1; stop <= *unstopped.answer + 1; ++stop) {
        const std::string file = environment.folders().data + format("/Stopped-%d.sqlite", stop);
        const auto saves = setAsideStoppedAt(environment, file, stop, kEventsPerImport);
        ASSERT_EQ(saves.acknowledged, ChildsSaves::kImports) << stop;
        EXPECT_EQ(saves.answer.has_value(), stop > *unstopped.answer) << stop;

        const auto next = make<ZvEventStore>(file);
        const auto told = next->openingError();
        EXPECT_EQ(codeOf(told), codeOf(ZvErrorCode::DatabaseDamaged)) << stop;
        EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + file + ".damaged”")) << stop;
        EXPECT_EQ(eventsIn(file + ".damaged"), saves.acknowledged * kEventsPerImport) << stop;
        EXPECT_EQ(codeOf(addEventTo(next)), 0) << stop;
        EXPECT_EQ(next->eventsMatchingPredicate({march(11), march(12)}).size(), 1u) << stop;
        EXPECT_THAT(draftsLeftOf(file + "-set-aside"), IsEmpty()) << stop;
        EXPECT_EQ(make<ZvEventStore>(file)->openingError(), std::nullopt) << stop;
    }
}

TEST_F(Durability, ALogWhoseFileIsGoneIsKeptAndToldAsANewCalendarStarts)
{
    constexpr int kEventsPerImport = 10;
    // The writer is killed with its saves in the log, and the user moves the file away by hand.
    const auto saves = inAChildThatSaved(path, kEventsPerImport, [] { return raise(SIGKILL); });
    ASSERT_EQ(saves.acknowledged, ChildsSaves::kImports);
    ASSERT_GT(fileSize(path + "-wal").value_or(0), 0u);
    const std::string moved = environment.folders().data + "/Moved.sqlite";
    std::filesystem::rename(path, moved);

    const auto opened = make<ZvEventStore>(path);
    const auto told = opened->openingError();
    EXPECT_EQ(codeOf(told), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + path + ".damaged-wal”"));
    EXPECT_TRUE(environment.consoleContains("its log, which was set aside as " + path + ".damaged-wal"));
    EXPECT_EQ(codeOf(addEventTo(opened)), 0);
    EXPECT_EQ(opened->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    EXPECT_EQ(make<ZvEventStore>(path)->openingError(), std::nullopt);

    // Put back beside the log that was kept, the file holds every save.
    std::filesystem::copy_file(path + ".damaged-wal", moved + "-wal");
    EXPECT_EQ(std::ssize(make<ZvEventStore>(moved)->eventsMatchingPredicate({march(11), march(12)})),
              saves.acknowledged * kEventsPerImport);
}

TEST_F(Durability, ALogWhoseFileIsGoneAndThatCannotBeSetAsideIsKeptFromAWriteOfAnyThread)
{
    constexpr int kEventsPerImport = 10;
    const auto saves = inAChildThatSaved(path, kEventsPerImport, [] { return raise(SIGKILL); });
    ASSERT_EQ(saves.acknowledged, ChildsSaves::kImports);
    std::filesystem::rename(path, environment.folders().data + "/Moved.sqlite");
    const auto log = readFile(path + "-wal");
    ASSERT_TRUE(log && !log->empty());

    {
        // Nothing can be renamed, so no new calendar may start beside the log.
        const FileCalls refused(
            [](FileCalls::Kind kind, std::int64_t) { return kind == FileCalls::Kind::Rename ? EACCES : 0; });
        const auto opened = make<ZvEventStore>(path);
        EXPECT_EQ(codeOf(opened->openingError()), codeOf(ZvErrorCode::StorageFailure));
        for (const bool inBackground : {false, true}) {
            std::optional<Error> added;
            if (inBackground)
                std::thread([&] { added = addEventTo(opened); }).join();
            else
                added = addEventTo(opened);
            EXPECT_EQ(codeOf(added), codeOf(ZvErrorCode::StorageFailure)) << inBackground;
            EXPECT_TRUE(readFile(path + "-wal") == log) << inBackground;
            EXPECT_FALSE(fileExists(path)) << inBackground;
        }
    }
    const auto told = make<ZvEventStore>(path)->openingError();
    EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + path + ".damaged-wal”"));
    EXPECT_TRUE(readFile(path + ".damaged-wal") == log);
}

TEST_F(Durability, AFilePutAtThePathSinceAnotherWasSetAsideStaysThere)
{
    const std::string copy = environment.folders().data + "/Copy.sqlite";
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(copy)));
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    std::string file = readFile(path).value();
    file[47] ^= 0x10;
    ASSERT_FALSE(writeFileAtomically(path, file));
    ASSERT_EQ(codeOf(make<ZvEventStore>(path)->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));

    // The user restores a copy before any store has told of the file set aside.
    ASSERT_TRUE(std::filesystem::copy_file(copy, path));
    const auto restored = make<ZvEventStore>(path);
    EXPECT_THAT(restored->openingError().value_or(Error()).localizedDescription, HasSubstr("“" + path + ".damaged”"));
    EXPECT_EQ(restored->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    EXPECT_TRUE(readFile(path + ".damaged") == file);
    EXPECT_FALSE(fileExists(path + ".damaged-2"));
}

TEST_F(Durability, ADraftOfTheNoticeLeftAtOpeningIsEndedOrRemoved)
{
    const std::string draft = path + "-set-aside.3F2504E0-4F89-41D3-9A0C-0305E82C3301";
    // Stopped before it was written: the file stays, and nothing is told.
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    ASSERT_FALSE(writeFileAtomically(draft, ""));
    EXPECT_EQ(make<ZvEventStore>(path)->openingError(), std::nullopt);
    EXPECT_FALSE(fileExists(draft));
    EXPECT_FALSE(fileExists(path + ".damaged"));

    // As an older store left it, which set the file aside before it wrote the notice.
    ASSERT_FALSE(setDamagedFileAside(path, Database::kJournalSuffixes));
    ASSERT_FALSE(writeFileAtomically(draft, path + ".damaged"));
    const auto told = make<ZvEventStore>(path)->openingError();
    EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + path + ".damaged”"));
    EXPECT_FALSE(fileExists(draft));
    EXPECT_EQ(eventsIn(path + ".damaged"), 1);
}

TEST_F(Durability, DamageThatAStatementMeetsFailsItStopsWritingAndReachesEveryStoreOnTheFile)
{
    const auto first = make<ZvEventStore>(path);
    const auto second = make<ZvEventStore>(path);
    ASSERT_FALSE(addEventTo(first));
    zeroPagesAfterTheFirstInPlace(path);
    const std::string file = readFile(path).value();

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

TEST_F(Durability, AnIndexOutOfStepWithItsTableIsFoundSoonAfterOpeningAndEndsTheUseOfTheFile)
{
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    // The index's rows stay in the order of the columns that it was made on.
    Database(path).executeScript("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                 "replace(sql, '(reach, starts, ends)', '(starts, reach, ends)') "
                                 "WHERE name = 'items_by_time'");
    const auto file = readFile(path);

    const auto reopened = make<ZvEventStore>(path);
    environment.drain();
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_EQ(codeOf(addEventTo(reopened)), codeOf(ZvErrorCode::DatabaseDamaged));
    EXPECT_TRUE(environment.consoleContains("is damaged and is set aside"));
    EXPECT_TRUE(readFile(path + ".damaged") == file);
}

TEST_F(Durability, AFileReplacedOrRemovedBehindTheStoreEndsItsUseWithoutBeingCalledDamaged)
{
    const std::string copy = environment.folders().data + "/Copy.sqlite";
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(copy)));
    for (const bool isReplaced : {true, false}) {
        const std::string opened = path + (isReplaced ? ".replaced" : ".removed");
        const auto store = make<ZvEventStore>(opened);
        ASSERT_EQ(store->openingError(), std::nullopt);
        // As a restore from a copy would, or a user who removes the file to start again.
        if (isReplaced) {
            std::filesystem::copy_file(copy, opened + ".new");
            std::filesystem::rename(opened + ".new", opened);
        } else {
            std::filesystem::remove(opened);
        }
        const auto left = readFile(opened);

        EXPECT_EQ(codeOf(store->openingError()), codeOf(ZvErrorCode::DatabaseReplaced)) << isReplaced;
        EXPECT_THAT(store->openingError().value_or(Error()).localizedDescription, HasSubstr("moved or replaced"));
        EXPECT_EQ(codeOf(addEventTo(store)), codeOf(ZvErrorCode::DatabaseReplaced)) << isReplaced;
        EXPECT_TRUE(readFile(opened) == left) << isReplaced;
        EXPECT_FALSE(fileExists(opened + ".damaged")) << isReplaced;
    }
    EXPECT_FALSE(environment.consoleContains("set aside"));
}

TEST_F(Durability, AStoreWhoseFileWasReplacedLeavesNoLogToBeAppliedToTheNewOne)
{
    constexpr int kCopied = 40;
    constexpr int kSavedSince = 30;
    const std::string copy = environment.folders().data + "/Copy.sqlite";
    {
        const auto original = make<ZvEventStore>(copy);
        ASSERT_EQ(std::ssize(original
                                 ->importICSDataIntoCalendarOptions(manyEvents(0, kCopied),
                                                                    original->defaultCalendarForNewEvents())
                                 .events()),
                  kCopied);
    }
    ASSERT_TRUE(std::filesystem::copy_file(copy, path));
    const auto running = make<ZvEventStore>(path);
    ASSERT_EQ(std::ssize(running
                             ->importICSDataIntoCalendarOptions(manyEvents(1, kSavedSince),
                                                                running->defaultCalendarForNewEvents())
                             .events()),
              kSavedSince);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);

    // The user puts the copy back while the store runs, which finds it at its next operation.
    std::filesystem::copy_file(copy, path + ".new");
    std::filesystem::rename(path + ".new", path);
    EXPECT_EQ(codeOf(addEventTo(running)), codeOf(ZvErrorCode::DatabaseReplaced));

    const auto next = make<ZvEventStore>(path);
    EXPECT_EQ(next->openingError(), std::nullopt);
    EXPECT_EQ(std::ssize(next->eventsMatchingPredicate({march(11), march(12)})), kCopied);
    EXPECT_FALSE(fileExists(path + ".damaged"));
}

TEST_F(Durability, ACopyRestoredAsTheDocumentsSayIsKeptWhateverAnIdleStoreOnTheOldFileDoesLater)
{
    constexpr int kCopied = 40;
    const std::string copy = environment.folders().data + "/Copy.sqlite";
    {
        const auto original = make<ZvEventStore>(copy);
        ASSERT_EQ(
            original->importICSDataIntoCalendarOptions(manyEvents(0, kCopied), original->defaultCalendarForNewEvents())
                .count(),
            kCopied + 0u);
    }
    for (const bool looksAgain : {false, true}) {
        std::filesystem::copy_file(copy, path, std::filesystem::copy_options::overwrite_existing);
        auto idle = make<ZvEventStore>(path);
        ASSERT_EQ(
            idle->importICSDataIntoCalendarOptions(manyEvents(1, 30), idle->defaultCalendarForNewEvents()).count(),
            30u);
        ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);

        // The copy goes in, and the log and the shared memory beside the path go, while the store on the old file
        // does nothing.
        std::filesystem::copy_file(copy, path + ".new");
        std::filesystem::rename(path + ".new", path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        const auto restored = make<ZvEventStore>(path);
        EXPECT_EQ(restored->openingError(), std::nullopt) << looksAgain;
        EXPECT_EQ(std::ssize(restored->eventsMatchingPredicate({march(11), march(12)})), kCopied) << looksAgain;
        ASSERT_FALSE(addEventTo(restored)) << looksAgain;

        // Whether it finds the new file before it goes away or not, it leaves the new file's log alone.
        if (looksAgain) {
            EXPECT_EQ(codeOf(addEventTo(idle)), codeOf(ZvErrorCode::DatabaseReplaced));
        }
        idle = nullptr;
        EXPECT_EQ(std::ssize(make<ZvEventStore>(path)->eventsMatchingPredicate({march(11), march(12)})), kCopied + 1)
            << looksAgain;
        EXPECT_FALSE(fileExists(path + ".damaged")) << looksAgain;
    }
}

TEST_F(Durability, AFailingDiskAtOpeningTakesTheReserveSoThatTheUserCanDeleteAndSaysSo)
{
    {
        const auto own = make<ZvEventStore>(path);
        ASSERT_EQ(own->importICSDataIntoCalendarOptions(manyEvents(0, 2), own->defaultCalendarForNewEvents()).count(),
                  2u);
    }
    ASSERT_FALSE(fileExists(path + "-shm"));
    FailingDisk disk(environment.folders().data);
    disk.fill();

    const auto reopened = make<ZvEventStore>(path);
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_THAT(reopened->openingError().value_or(Error()).localizedDescription, HasSubstr("disk may be full"));
    const auto events = reopened->eventsMatchingPredicate({march(11), march(12)});
    ASSERT_EQ(events.size(), 2u);
    // A save with nothing to write shows no room.
    EXPECT_EQ(codeOf(reopened->saveEventSpanError(events[1], Span::All)), 0);
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::StorageFailure));
    // A delete fits in the room that the reserve left, which no more shows room than the opening did; nor does the
    // next store find any.
    EXPECT_EQ(codeOf(reopened->removeEventSpanError(events[0], Span::All)), 0);
    EXPECT_EQ(codeOf(reopened->openingError()), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_EQ(codeOf(make<ZvEventStore>(path)->openingError()), codeOf(ZvErrorCode::StorageFailure));

    // Once there is room a save goes through, and the opening's news is old.
    disk.makeRoom();
    EXPECT_EQ(codeOf(addEventTo(reopened)), 0);
    EXPECT_EQ(reopened->openingError(), std::nullopt);
    EXPECT_EQ(make<ZvEventStore>(path)->openingError(), std::nullopt);
}

TEST_F(Durability, AReadOnlyDiskShowsTheCalendarAndRefusesChangesAsSuch)
{
    // SQLite is told of such a file by a URI, which must name it whatever its name holds.
    const std::string file = environment.folders().data + "/50% of #1?.sqlite";
    {
        const auto own = make<ZvEventStore>(file);
        ASSERT_EQ(own->importICSDataIntoCalendarOptions(manyEvents(0, 2), own->defaultCalendarForNewEvents()).count(),
                  2u);
    }
    const auto before = readFile(file);
    FailingDisk disk(environment.folders().data);
    disk.makeReadOnly();

    const auto shown = make<ZvEventStore>(file);
    EXPECT_EQ(shown->openingError(), std::nullopt);
    const auto events = shown->eventsMatchingPredicate({march(11), march(12)});
    ASSERT_EQ(events.size(), 2u);
    // Also through the connection of the background, which the screens' loader reads through.
    std::size_t inBackground = 0;
    std::thread([&] { inBackground = shown->eventsMatchingPredicate({march(11), march(12)}).size(); }).join();
    EXPECT_EQ(inBackground, 2u);

    events[0]->setTitle("Changed");
    const auto refusal = shown->saveEventSpanError(events[0], Span::All);
    EXPECT_EQ(codeOf(refusal), codeOf(ZvErrorCode::CalendarReadOnly));
    EXPECT_THAT(refusal.value_or(Error()).localizedDescription, HasSubstr("can’t be changed"));
    const auto imported =
        shown->importICSDataIntoCalendarOptions(manyEvents(1, 1), shown->defaultCalendarForNewEvents());
    EXPECT_EQ(codeOf(imported.error()), codeOf(ZvErrorCode::CalendarReadOnly));
    EXPECT_TRUE(readFile(file) == before);
}

TEST_F(Durability, AReadOnlyDiskShowsTheSavesOfALogWithoutItsSharedMemory)
{
    constexpr int kEventsPerImport = 10;
    // A writer was killed with its saves in the log, and the shared memory is gone, as after a restart.
    const auto saves = inAChildThatSaved(path, kEventsPerImport, [] { return raise(SIGKILL); });
    ASSERT_EQ(saves.acknowledged, ChildsSaves::kImports);
    std::filesystem::remove(path + "-shm");
    const auto file = readFile(path);
    const auto log = readFile(path + "-wal");
    FailingDisk disk(environment.folders().data);
    disk.makeReadOnly();
    const int saved = saves.acknowledged * kEventsPerImport;

    {
        const auto shown = make<ZvEventStore>(path);
        EXPECT_EQ(shown->openingError(), std::nullopt);
        const auto events = shown->eventsMatchingPredicate({march(11), march(12)});
        EXPECT_EQ(std::ssize(events), saved);
        std::size_t inBackground = 0;
        std::thread([&] { inBackground = shown->eventsMatchingPredicate({march(11), march(12)}).size(); }).join();
        EXPECT_EQ(static_cast<int>(inBackground), saved);
        ASSERT_FALSE(events.empty());

        events[0]->setTitle("Changed");
        EXPECT_EQ(codeOf(shown->saveEventSpanError(events[0], Span::All)), codeOf(ZvErrorCode::CalendarReadOnly));
        const auto imported =
            shown->importICSDataIntoCalendarOptions(manyEvents(9, 1), shown->defaultCalendarForNewEvents());
        EXPECT_EQ(codeOf(imported.error()), codeOf(ZvErrorCode::CalendarReadOnly));
        environment.drain();
    }
    EXPECT_TRUE(readFile(path) == file);
    EXPECT_TRUE(readFile(path + "-wal") == log);
    EXPECT_FALSE(fileExists(path + "-shm"));
    // The copy that it read is gone with it.
    const std::string copies = environment.folders().cache + "/tallix";
    EXPECT_TRUE(std::filesystem::is_empty(copies));

    // Where no copy can be made, the store says why it shows nothing, and so does an import.
    std::filesystem::remove(copies);
    ASSERT_TRUE(std::ofstream(copies));
    const auto unread = make<ZvEventStore>(path);
    const auto why = unread->openingError().value_or(Error()).localizedDescription;
    EXPECT_THAT(why, HasSubstr("read-only and their latest changes can’t be read"));
    EXPECT_EQ(unread->importICSDataIntoCalendarOptions(manyEvents(9, 1), unread->defaultCalendarForNewEvents())
                  .error()
                  .value_or(Error())
                  .localizedDescription,
              why);
}

TEST_F(Durability, TheCopyThatAKilledProcessReadOnAReadOnlyDiskIsRemovedByTheNextStoreThatMakesOne)
{
    const auto saves = inAChildThatSaved(path, 1, [] { return raise(SIGKILL); });
    ASSERT_EQ(saves.acknowledged, ChildsSaves::kImports);
    std::filesystem::remove(path + "-shm");
    const std::string copies = environment.folders().cache + "/tallix";
    const auto copiesLeft = [&] {
        const std::filesystem::directory_iterator entries(copies);
        return std::distance(begin(entries), end(entries));
    };
    FailingDisk disk(environment.folders().data);
    disk.makeReadOnly();
    const auto shows = [&](const Ref<ZvEventStore>& store) {
        return std::ssize(store->eventsMatchingPredicate({march(11), march(12)})) == saves.acknowledged;
    };

    for (int kill = 0; kill < 2; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            const auto shown = make<ZvEventStore>(path);
            if (shows(shown))
                raise(SIGKILL);
            _exit(1);
        }
        // A child draws the identifier that the test's environment would give the parent next, for its copy.
        std::ignore = makeUuid();
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // The second child removed the copy of the first; its own is left, beside what held it.
    EXPECT_EQ(copiesLeft(), 2);
    {
        const auto first = make<ZvEventStore>(path);
        const auto second = make<ZvEventStore>(path);
        EXPECT_TRUE(shows(first));
        EXPECT_TRUE(shows(second));
        // Only the copies that the two read are left, each with what holds it.
        EXPECT_EQ(copiesLeft(), 4);
    }
    EXPECT_EQ(copiesLeft(), 0);
}

TEST_F(Durability, AFileLeftToBeSetAsideOnADiskThatIsNowReadOnlyIsCalledDamagedAndNotShown)
{
    constexpr int kEventsPerImport = 10;
    // Killed as it was about to rename the file, once the notice had been renamed into place.
    const auto saves = inAChildThatSaved(path, kEventsPerImport, [this] {
        Database(path).executeScript("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                     "replace(sql, '(reach, starts, ends)', '(starts, reach, ends)') "
                                     "WHERE name = 'items_by_time'");
        int renames = 0;
        const FileCalls calls([&](FileCalls::Kind kind, std::int64_t) {
            if (kind == FileCalls::Kind::Rename && ++renames == 2)
                raise(SIGKILL);
            return 0;
        });
        const auto store = make<ZvEventStore>(path);
        environment.drain();
        return codeOf(store->openingError());
    });
    ASSERT_FALSE(saves.answer);
    ASSERT_TRUE(fileExists(path + "-set-aside"));
    const auto file = readFile(path);

    {
        FailingDisk disk(environment.folders().data);
        disk.makeReadOnly();
        const auto shown = make<ZvEventStore>(path);
        const auto told = shown->openingError();
        EXPECT_EQ(codeOf(told), codeOf(ZvErrorCode::DatabaseDamaged));
        EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("is damaged"));
        EXPECT_THAT(shown->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
        EXPECT_TRUE(readFile(path) == file);
    }
    // Once the disk can be written again, the next store ends the set-aside and tells of it.
    const auto told = make<ZvEventStore>(path)->openingError();
    EXPECT_THAT(told.value_or(Error()).localizedDescription, HasSubstr("“" + path + ".damaged”"));
    EXPECT_EQ(eventsIn(path + ".damaged"), saves.acknowledged * kEventsPerImport);
}

TEST_F(Durability, AStoreThatCannotBeReadSaysWhyToAnImportToo)
{
    const std::string taken = environment.folders().data + "/taken";
    ASSERT_FALSE(writeFileAtomically(taken, ""));
    const auto store = make<ZvEventStore>(taken + "/Calendar.sqlite");
    ASSERT_EQ(store->defaultCalendarForNewEvents(), nullptr);
    const auto imported = store->importICSDataIntoCalendarOptions(manyEvents(0, 1), nullptr);
    EXPECT_EQ(codeOf(imported.error()), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_EQ(imported.error().value_or(Error()).localizedDescription,
              store->openingError().value_or(Error()).localizedDescription);
}

TEST_F(Durability, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
    const std::string taken = environment.folders().data + "/taken";
    ASSERT_FALSE(writeFileAtomically(taken, ""));
    const auto store = make<ZvEventStore>(taken + "/Calendar.sqlite");
    EXPECT_EQ(codeOf(store->openingError()), codeOf(ZvErrorCode::StorageFailure));
    EXPECT_THAT(store->openingError().value_or(Error()).localizedDescription, Not(HasSubstr("full")));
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

TEST_F(Durability, OnlyTheMainThreadGivesUpSoonOnAnotherProcesssLockAndTheStoreCanStillBeRead)
{
    // What the main thread may wait without a screen missing more than two frames.
    constexpr double kLongestMainThreadWait = 2 * 1000.0 / 60;
    // As long as an import of some hundred thousand events holds the database.
    constexpr double kImportMilliseconds = 3000;

    data.addEvent("Before", march(11, 9));
    LockWaits waits;
    const auto own = make<ZvEventStore>();
    const auto event = own->eventsMatchingPredicate({march(11), march(12)}).at(0);
    event->setTitle("After");
    LockingProcess importer(ZvEventStore::defaultPath());

    for (const bool isDelete : {false, true}) {
        const double waitedBefore = waits.onMainThread();
        const auto refusal =
            isDelete ? own->removeEventSpanError(event, Span::All) : own->saveEventSpanError(event, Span::All);
        EXPECT_EQ(codeOf(refusal), codeOf(ZvErrorCode::DatabaseBusy)) << isDelete;
        // A busy store is no full disk: the user only has to try again.
        EXPECT_EQ(refusal.value_or(Error()).localizedDescription,
                  ZvError(ZvErrorCode::DatabaseBusy).localizedDescription);
        EXPECT_NE(refusal.value_or(Error()).localizedDescription,
                  ZvError(ZvErrorCode::StorageFailure).localizedDescription);
        EXPECT_LE(waits.onMainThread() - waitedBefore, kLongestMainThreadWait) << isDelete;
    }
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Before"));

    waits.setHook([&] {
        if (waits.offMainThread() > kImportMilliseconds)
            importer.release();
    });
    std::optional<Error> answer = ZvError(ZvErrorCode::StorageFailure);
    Queue::global().async([&] { answer = own->saveEventSpanError(event, Span::All); });
    environment.drain();
    EXPECT_FALSE(importer.isHolding());
    EXPECT_EQ(codeOf(answer), 0);
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 After"));
}

TEST_F(Durability, AFailingDiskLeavesNoHalfOfAnImportOrOfASplit)
{
    data.addRepeatingEvent("Run", march(10, 7), 1h, RecurrenceFrequency::Daily,
                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(2));
    // On the connection that writes for the main thread.
    std::ignore =
        store->core().write([](Tables& tables) { tables.database().executeScript("PRAGMA max_page_count = 30"); });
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

TEST_F(Durability, AFailingDiskStillLetsTheUserDeleteToMakeRoom)
{
    constexpr int kEvents = 30;
    FailingDisk disk(environment.folders().data);
    const auto own = make<ZvEventStore>(path);
    const auto calendar = own->defaultCalendarForNewEvents();
    ASSERT_EQ(static_cast<int>(own->importICSDataIntoCalendarOptions(manyEvents(0, kEvents), calendar).count()),
              kEvents);
    const auto events = own->eventsMatchingPredicate({march(11), march(12)});
    ASSERT_EQ(std::ssize(events), kEvents);

    disk.fill();
    EXPECT_EQ(codeOf(addEventTo(own)), codeOf(ZvErrorCode::StorageFailure));
    for (const auto& event : events)
        EXPECT_EQ(codeOf(own->removeEventSpanError(event, Span::All)), 0) << event->title();
    EXPECT_THAT(own->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_EQ(codeOf(own->deleteCalendarForEntityTypeError(calendar, ObjectEntityType::Event)), 0);
    EXPECT_THAT(own->calendarsForEntityType(EntityType::Event), IsEmpty());
}

TEST_F(Durability, ADeleteThatTookTheReserveGivesItsRoomBackOnceNoReaderNeedsTheLog)
{
    FailingDisk disk(environment.folders().data);
    const auto own = make<ZvEventStore>(path);
    ASSERT_EQ(own->importICSDataIntoCalendarOptions(manyEvents(0, 2), own->defaultCalendarForNewEvents()).count(), 2u);
    const auto events = own->eventsMatchingPredicate({march(11), march(12)});
    ASSERT_EQ(events.size(), 2u);

    // Another process is in the middle of a read, for which the log must stay as it is.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    disk.fill();
    EXPECT_EQ(codeOf(own->removeEventSpanError(events[0], Span::All)), 0);
    EXPECT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);

    disk.makeRoom();
    EXPECT_EQ(codeOf(own->removeEventSpanError(events[1], Span::All)), 0);
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    EXPECT_TRUE(fileExists(path + "-reserve"));
}

TEST_F(Durability, AReadThatCatchesUpWithAnOlderStateLeavesTheNewerOne)
{
    StatementHook hook;
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    const auto calendar = own->defaultCalendarForNewEvents();
    const auto theirs = other->defaultCalendarForNewEvents();
    ASSERT_EQ(theirs->calendarIdentifier(), calendar->calendarIdentifier());
    environment.drain();

    // The background read that catches up with the older title has taken its state when the newer one is saved.
    hook.once("SELECT identifier", [&] {
        calendar->setTitle("Newer");
        EXPECT_EQ(codeOf(own->saveCalendarCommitError(calendar, true)), 0);
    });
    theirs->setTitle("Older");
    ASSERT_EQ(codeOf(other->saveCalendarCommitError(theirs, true)), 0);
    std::optional<std::string> titleAfterTheRead;
    Queue::global().async([&] {
        EXPECT_EQ(own->calendarsForEntityType(EntityType::Event).size(), 1u);
        titleAfterTheRead = calendar->title();
    });
    environment.drain();
    EXPECT_EQ(titleAfterTheRead.value_or(""), "Newer");
    EXPECT_EQ(calendar->title(), "Newer");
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
            if (saved.isEmpty() || write(channel[1], "+", 1) != 1)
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

class StoreThreads : public Durability {
public:
    StoreThreads() : Durability(Threading::Real) {}

    /// Turns the main loop as a host does, while other threads work; false when the condition still fails after a
    /// time far beyond what the work needs.
    static bool turnMainLoopUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        for (RunLoop::main().runDue(); !condition(); RunLoop::main().runDue()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            RunLoop::main().waitForWork(0.001);
        }
        return true;
    }
};

/// A host's console that looks at a store from another thread whenever a line is written, as one that shows the
/// calendar beside its log might. It counts the lines for which that look did not end soon.
class LookingConsole : public TestEnvironment {
public:
    LookingConsole() : TestEnvironment(Threading::Real) {}
    ~LookingConsole() override { std::ignore = stopLooking(); }

    void writeToConsole(const std::string& line) override
    {
        TestEnvironment::writeToConsole(line);
        std::shared_ptr<LooksFromOtherThreads> looks;
        {
            const std::scoped_lock lock(_mutex);
            looks = _looks;
        }
        if (looks)
            looks->look();
    }

    void lookWith(std::function<void()> look)
    {
        const std::scoped_lock lock(_mutex);
        _looks = LooksFromOtherThreads::make(std::move(look));
    }
    /// False when a look under way did not end in time.
    [[nodiscard]] bool stopLooking()
    {
        std::shared_ptr<LooksFromOtherThreads> looks;
        {
            const std::scoped_lock lock(_mutex);
            looks = std::exchange(_looks, nullptr);
        }
        if (!looks)
            return true;
        const bool hasEnded = looks->end();
        _linesHeldUp += looks->heldUp();
        return hasEnded;
    }
    int linesHeldUp() const { return _linesHeldUp; }

private:
    std::mutex _mutex;
    std::shared_ptr<LooksFromOtherThreads> _looks;
    std::atomic<int> _linesHeldUp = 0;
};

/// As a host whose loop, once woken, looks at something from the thread that woke it; the looks end with the test.
std::shared_ptr<LooksFromOtherThreads> lookWhenTheLoopIsWoken(std::function<void()> look)
{
    auto looks = LooksFromOtherThreads::make(std::move(look));
    RunLoop::main().setWakeUpHandler([looks] { looks->look(); });
    return looks;
}

/// False when a look under way did not end in time.
bool stopLookingWhenTheLoopIsWoken(LooksFromOtherThreads& looks)
{
    RunLoop::main().setWakeUpHandler(nullptr);
    return looks.end();
}

TEST_F(StoreThreads, DamageIsLoggedAndSetAsideWithNoneOfTheStoresLocksHeld)
{
    LookingConsole console;
    const std::string file = console.folders().data + "/Looked.sqlite";
    const auto own = make<ZvEventStore>(file);
    ASSERT_FALSE(addEventTo(own));
    const auto calendar = own->defaultCalendarForNewEvents();
    zeroPagesAfterTheFirstInPlace(file);

    console.lookWith([own, calendar] {
        std::ignore = calendar->title();
        std::ignore = own->openingError();
    });
    EXPECT_THAT(own->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_TRUE(console.stopLooking());
    EXPECT_TRUE(console.consoleContains("is damaged and is set aside"));
    EXPECT_TRUE(fileExists(file + ".damaged"));
    EXPECT_EQ(console.linesHeldUp(), 0);
}

TEST_F(StoreThreads, ADamagedRowIsToldWithNoneOfTheStoresLocksHeld)
{
    LookingConsole console;
    const std::string file = console.folders().data + "/Looked.sqlite";
    const auto own = make<ZvEventStore>(file);
    ASSERT_FALSE(addEventTo(own));
    Database(file).executeScript("UPDATE items SET details = '{\"alarms\":'");

    console.lookWith([own] { std::ignore = own->openingError(); });
    EXPECT_THAT(own->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_TRUE(console.stopLooking());
    EXPECT_TRUE(console.consoleContains("skips its damaged item"));
    EXPECT_EQ(console.linesHeldUp(), 0);
}

TEST_F(StoreThreads, TheHostsLoopIsWokenWithNoneOfTheStoresLocksHeld)
{
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    // As a host whose loop, once woken, shows the calendar.
    const auto wakes = lookWhenTheLoopIsWoken([own] { std::ignore = own->openingError(); });
    // A save of its own, and one of another store that it catches up with as it reads.
    for (const auto& saving : {own, other}) {
        RunLoop::main().runDue();
        EXPECT_FALSE(addEventTo(saving));
        std::ignore = own->eventsMatchingPredicate({march(11), march(12)});
    }
    // Damage that a read meets, which ends the use of the file and announces that anything may have changed.
    RunLoop::main().runDue();
    zeroPagesAfterTheFirstInPlace(path);
    const auto announced = listen(ZvEventStoreChangedNotification, own);
    EXPECT_THAT(own->eventsMatchingPredicate({march(11), march(12)}), IsEmpty());
    EXPECT_TRUE(turnMainLoopUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(fileExists(path + ".damaged"));
    EXPECT_TRUE(stopLookingWhenTheLoopIsWoken(*wakes));
    EXPECT_EQ(wakes->heldUp(), 0);
}

TEST_F(StoreThreads, DamageThatTheCheckOfTheWholeFileFindsIsToldAndWokenWithNoneOfTheStoresLocksHeld)
{
    LookingConsole console;
    const std::string file = console.folders().data + "/Looked.sqlite";
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(file)));
    Database(file).executeScript("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                 "replace(sql, '(reach, starts, ends)', '(starts, reach, ends)') "
                                 "WHERE name = 'items_by_time'");
    // The check waits until the calendar has been shown, so that its verdict is news.
    StatementHook hook;
    std::promise<void> shown;
    hook.once("PRAGMA integrity_check", [&] { shown.get_future().wait_for(10s); });
    const auto own = make<ZvEventStore>(file);
    std::ignore = own->eventsMatchingPredicate({march(11), march(12)});

    // A host whose console and loop look at the store from another thread.
    console.lookWith([own] { std::ignore = own->openingError(); });
    const auto wakes = lookWhenTheLoopIsWoken([own] { std::ignore = own->openingError(); });
    const auto announced = listen(ZvEventStoreChangedNotification, own);
    shown.set_value();
    EXPECT_TRUE(turnMainLoopUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(stopLookingWhenTheLoopIsWoken(*wakes));
    EXPECT_TRUE(console.stopLooking());
    EXPECT_TRUE(console.consoleContains("is damaged and is set aside"));
    EXPECT_TRUE(fileExists(file + ".damaged"));
    EXPECT_EQ(console.linesHeldUp(), 0);
    EXPECT_EQ(wakes->heldUp(), 0);
}

TEST_F(StoreThreads, TheMainThreadReadsWhileABackgroundReadIsUnderWay)
{
    StatementHook hook;
    const auto own = make<ZvEventStore>(path);
    ASSERT_FALSE(addEventTo(own));
    std::promise<void> paused;
    std::promise<void> mainHasRead;
    bool heldTheMainThread = false;
    hook.once("", [&] {
        paused.set_value();
        heldTheMainThread = mainHasRead.get_future().wait_for(10s) != std::future_status::ready;
    });
    const CompletionGroup group;
    group.async(Queue::global(), [&] { EXPECT_EQ(own->eventsMatchingPredicate({march(11), march(12)}).size(), 1u); });
    ASSERT_EQ(paused.get_future().wait_for(10s), std::future_status::ready);

    EXPECT_EQ(own->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    mainHasRead.set_value();
    group.wait();
    EXPECT_FALSE(heldTheMainThread);
}

TEST_F(StoreThreads, TheCheckOfTheWholeFileAfterOpeningHoldsUpNoRead)
{
    ASSERT_FALSE(addEventTo(make<ZvEventStore>(path)));
    environment.drain();
    StatementHook hook;
    std::promise<void> paused;
    std::promise<void> mainHasRead;
    bool heldTheMainThread = false;
    hook.once("PRAGMA integrity_check", [&] {
        paused.set_value();
        heldTheMainThread = mainHasRead.get_future().wait_for(10s) != std::future_status::ready;
    });
    const auto own = make<ZvEventStore>(path);
    ASSERT_EQ(paused.get_future().wait_for(10s), std::future_status::ready);

    EXPECT_EQ(own->eventsMatchingPredicate({march(11), march(12)}).size(), 1u);
    std::size_t inBackground = 0;
    std::thread([&] { inBackground = own->eventsMatchingPredicate({march(11), march(12)}).size(); }).join();
    EXPECT_EQ(inBackground, 1u);
    mainHasRead.set_value();
    // A change waits for the verdict, which finds the file whole.
    EXPECT_EQ(codeOf(addEventTo(own)), 0);
    environment.drain();
    EXPECT_FALSE(heldTheMainThread);
    EXPECT_EQ(own->openingError(), std::nullopt);
    EXPECT_EQ(own->eventsMatchingPredicate({march(11), march(12)}).size(), 2u);
}

TEST_F(StoreThreads, AChangeAnnouncedWhileTheStoreCatchesUpWithAnotherIsNotMissed)
{
    StatementHook hook;
    const auto own = make<ZvEventStore>(path);
    const auto other = make<ZvEventStore>(path);
    const auto calendar = own->defaultCalendarForNewEvents();
    const auto theirs = other->defaultCalendarForNewEvents();
    ASSERT_EQ(theirs->calendarIdentifier(), calendar->calendarIdentifier());

    // The second change is saved and announced after the look for the first has read the revision.
    std::atomic<bool> isSecondSaved = false;
    std::promise<void> announced;
    hook.once("SELECT identifier", [&] {
        theirs->setTitle("Second");
        EXPECT_EQ(codeOf(other->saveCalendarCommitError(theirs, true)), 0);
        isSecondSaved = true;
        EXPECT_EQ(announced.get_future().wait_for(10s), std::future_status::ready);
    });
    theirs->setTitle("First");
    ASSERT_EQ(codeOf(other->saveCalendarCommitError(theirs, true)), 0);
    EXPECT_TRUE(turnMainLoopUntil([&] { return isSecondSaved.load(); }));
    RunLoop::main().runDue();
    announced.set_value();

    EXPECT_TRUE(turnMainLoopUntil([&] { return calendar->title() == "Second"; })) << calendar->title().value_or("");
}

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
            EXPECT_FALSE(
                second
                    ->importICSDataIntoCalendarOptions(vevent(format("UID:%d\nDTSTART:20260311T120000", round)),
                                                       second->defaultCalendarForNewEvents())
                    .error());
    });
    // Off the main thread, which would give up on the other writer's lock rather than wait for it.
    group.async(Queue::serial("saver"), [&] {
        for (int round = 0; round < kRounds; ++round) {
            const auto event = data.occurrence("Run", march(round + 2));
            event->setNotes(std::to_string(round));
            save(event, Span::ThisAndFuture);
            shared->setLocation(std::to_string(round));
            save(shared, Span::All);
        }
    });
    group.wait();
    environment.drain();
    EXPECT_EQ(agenda().size(), 2u * kRounds + 1);
}

} // namespace
} // namespace tallix
