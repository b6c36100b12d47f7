/*
 * Checks what programs of one user share through the file system: preferences, notifications and
 * log files. A forked child with an environment of its own works on the same folders, and the
 * parent waits for it to exit before it compares the results. Arriving notifications are collected
 * by name when the parent drains its loop. Several tests also damage or block the files directly,
 * to see what the next read or write makes of them.
 */
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Preferences.h"
#include "platform/foundation/ProcessChannel.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace foundation {
namespace {

using testing::ElementsAre;

class SharedState : public testing::Test {
protected:
    /// Starts another process of the same user, with state of its own.
    pid_t startProcess(const std::function<void()>& work)
    {
        const pid_t child = fork();
        if (child == 0) {
            // The child gets fresh state in memory over the parent's folders, so the two can meet
            // only through files and channels.
            Environment own(environment.folders());
            Environment::install(own).detach();
            work();
            // Leaves without running destructors or exit handlers, which the child has inherited
            // from the parent's test run. A status of 0 says only that the work returned, so its
            // results should be left where the parent can check them.
            _exit(0);
        }
        return child;
    }

    static void waitFor(pid_t child)
    {
        // Starting from a value other than 0 makes a failed wait fail the expectation too.
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }

    Subscription observe(const char* name, SuspensionBehavior behavior = SuspensionBehavior::DeliverImmediately)
    {
        return SystemNotificationCenter::shared().addObserver(
            name, behavior, [this](const std::string& arrived) { heard.push_back(arrived); });
    }

    TestEnvironment environment;
    const Preferences preferences{"com.example.test"};
    const std::string preferencesPath =
        environment.folders().configuration + "/vesprane/preferences/com.example.test.json";
    const std::string channelPath = environment.folders().runtime + "/vesprane-notifications";
    std::vector<std::string> heard;
};

TEST_F(SharedState, ANotificationAndAPreferenceCrossProcesses)
{
    // Covers types that JSON lacks, such as dates and bytes. The last entry is an ordinary
    // dictionary whose key could be mistaken for the mark of an encoded date; it must come back
    // unchanged.
    const Value stored = Value::Dictionary{
        {"date", Date(12.5)},
        {"bytes", Data{0, 15, 255}},
        {"list", Value::Array{true, 1.25, "é"}},
        {"tricky", Value::Dictionary{{"$date", 1}}},
    };
    // Observed before the child starts, so that its post finds a listener.
    const Subscription observation = observe("changed");
    EXPECT_FALSE(preferences.exists());

    waitFor(startProcess([&] {
        preferences.setValue("key", stored);
        SystemNotificationCenter::shared().post("changed");
    }));
    environment.drain();
    EXPECT_THAT(heard, ElementsAre("changed"));
    preferences.synchronize();
    EXPECT_EQ(preferences.value("key"), stored);
}

TEST_F(SharedState, WritersDoNotLoseEachOthersKeys)
{
    // Both processes write ten keys at the same time. Each write must merge with what the file
    // holds by then; putting back an older copy would lose the other's keys.
    const auto writeKeys = [&](const char* prefix) {
        for (int number = 0; number < 10; ++number)
            preferences.setValue(format("%@%d", prefix, number), number);
    };
    const pid_t child = startProcess([&] { writeKeys("theirs"); });
    writeKeys("ours");
    waitFor(child);
    preferences.removeValue("ours0");
    for (const char* prefix : {"ours", "theirs"}) {
        for (int number = 0; number < 10; ++number) {
            const Value value = preferences.value(format("%@%d", prefix, number));
            EXPECT_EQ(value, prefix == std::string_view("ours") && number == 0 ? Value() : Value(number))
                << prefix << number;
        }
    }
}

TEST_F(SharedState, DamagedPreferencesAreSetAside)
{
    // The file functions return an error, so false means success. The text breaks off in the
    // middle of a value.
    ASSERT_FALSE(writeFileAtomically(preferencesPath, "{\"key\": tru"));
    EXPECT_TRUE(preferences.value("key").isNull());
    preferences.setValue("key", "YES");
    EXPECT_TRUE(preferences.boolValue("key"));
    // The unreadable text is kept beside the new file and not overwritten.
    EXPECT_EQ(readFile(preferencesPath + ".damaged"), "{\"key\": tru");

    // Nesting this deep must be refused, as a parser that follows it by recursion could exhaust
    // the stack.
    EXPECT_FALSE(Value::fromJson(std::string(5000, '[') + std::string(5000, ']')));
}

TEST_F(SharedState, APreferenceThatCannotBeWrittenHoldsAndIsTriedAgain)
{
    // A folder in the place of the file makes writing fail. The value must still be readable here,
    // and the next synchronization after the folder is gone must write it.
    ASSERT_FALSE(createDirectories(preferencesPath));
    preferences.setValue("key", 1);
    EXPECT_FALSE(preferences.synchronize());
    EXPECT_EQ(preferences.value("key").asInt(), 1);

    rmdir(preferencesPath.c_str());
    EXPECT_TRUE(preferences.synchronize());
    EXPECT_EQ(Value::fromJson(readFile(preferencesPath).value()).value()["key"].asInt(), 1);
}

TEST_F(SharedState, NamesEchoLaterAndRespectSuspension)
{
    const Subscription observations[] = {observe("drop", SuspensionBehavior::Drop),
                                         observe("hold", SuspensionBehavior::Coalesce), observe("now")};
    SystemNotificationCenter& center = SystemNotificationCenter::shared();
    center.setSuspended(true);
    // While the centre is suspended, the first name is lost, the second is held and delivered once
    // for its two posts, and the third comes through.
    for (const char* name : {"drop", "hold", "hold", "now"})
        center.post(name);
    // Even immediate delivery does not happen inside the post itself; it waits for the loop.
    EXPECT_TRUE(heard.empty());

    environment.drain();
    center.setSuspended(false);
    EXPECT_THAT(heard, ElementsAre("now", "hold"));
}

TEST_F(SharedState, AFolderThatOthersCanEnterCarriesNoNotifications)
{
    ASSERT_FALSE(createDirectories(channelPath));
    EXPECT_TRUE(ProcessChannel(channelPath).listen());
    // The same folder was accepted while it was private, so the open permissions alone make the
    // difference.
    chmod(channelPath.c_str(), 0777);
    EXPECT_FALSE(ProcessChannel(channelPath).listen());
}

TEST_F(SharedState, TheLogFiltersByLevelAndCompressesFullFiles)
{
    const std::string stem = environment.folders().home + "/logs/Test";
    // This level lets Info into the file and keeps Debug out. No console level is set, so the
    // console's default applies, which shows just the error.
    preferences.setValue("file", 6);
    LogFacility& log = LogFacility::named("Test");
    log.configure({.fileName = "Test",
                   .directory = environment.folders().home + "/logs",
                   .compressesFullFiles = true,
                   .preferencesDomain = "com.example.test",
                   .consoleLevelKey = "console",
                   .fileLevelKey = "file"});

    // One message of two mebibytes fills a file by itself, so the lines after it start a new one.
    // A run of a single letter shrinks to far less than the limit checked below.
    log.log(LogLevel::Info, "%@", std::string(2 << 20, 'x'));
    log.log(LogLevel::Debug, "debug");
    log.log(LogLevel::Error, "error %d", 1);
    log.log(LogLevel::Info, "info");
    log.flush(1);

    EXPECT_EQ(readFile(stem + ".log"), "error 1\ninfo\n");
    EXPECT_LT(readFile(stem + ".1.log.gz").value().size(), 10'000u);
    EXPECT_THAT(environment.consoleLines(), ElementsAre("error 1"));
}

TEST(SystemNotificationThreads, ABurstFromOutsideArrivesWhole)
{
    TestEnvironment environment(Threading::Real);
    int count = 0;
    const Subscription observation =
        SystemNotificationCenter::shared().addObserver("name", [&](const std::string&) { ++count; });

    // A separate channel on the same folder plays the part of another process. Its hundred equal
    // names must be counted one by one, without being merged.
    const ProcessChannel outsider(environment.folders().runtime + "/vesprane-notifications");
    for (int sent = 0; sent < 100; ++sent)
        outsider.broadcast("name");
    EXPECT_TRUE(environment.waitUntil([&] { return count == 100; }));
}

} // namespace
} // namespace foundation
