/*
 * Checks the system services against a temporary home folder: Wi-Fi detection reads a made-up tree
 * of interface files, and the shared services are swapped for a host's own. The fixture builds the
 * environment first and the interface folder inside it. The later tests go from a service's
 * default to an installed replacement, and the optional libraries from absent to loaded.
 */
#include "platform/services/OptionalLibraries.h"
#include "platform/services/system/ApplicationOpener.h"
#include "platform/services/system/DeviceCapabilities.h"
#include "platform/services/system/NetworkObserver.h"
#include "platform/services/system/UsageCounters.h"
#include "platform/services/system/VoiceAssistant.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace services {
namespace {

namespace fs = std::filesystem;

/// A folder laid out as the kernel lists its network interfaces.
class Interfaces {
public:
    explicit Interfaces(const std::string& home) : folder(fs::path(home) / "net") { fs::create_directories(folder); }

    // Writes each entry as a file under the interface's name and returns the object, so that calls
    // can be chained.
    Interfaces& add(const std::string& name, const std::map<std::string, std::string>& files)
    {
        for (const auto& [path, contents] : files) {
            // A path such as "wireless/" has the folder itself as its parent, so creating the
            // parent is enough and no file is written for its empty contents.
            const fs::path file = folder / name / path;
            fs::create_directories(file.parent_path());
            if (!contents.empty())
                std::ofstream(file) << contents << '\n';
        }
        // Needed for an interface with no files at all, which the loop would not create.
        fs::create_directories(folder / name);
        return *this;
    }

    // Makes a new observer for each question, so nothing remembered from an earlier folder layout
    // can affect the answer.
    bool isWiFiEnabled() const { return make<NetworkObserver>(folder.string())->isWiFiEnabled(); }

    const fs::path folder;
};

class SystemServices : public testing::Test {
protected:
    TestEnvironment environment;
    // Declared after the environment, since members are initialised in order and this one needs
    // the home folder.
    Interfaces interfaces{environment.folders().home};
};

TEST_F(SystemServices, WiFiIsOnWhileAWirelessInterfaceIsUpAndItsRadioIsFree)
{
    // A file named "x/" only makes the folder.
    const std::map<std::string, std::string> wired = {{"flags", "0x1003"}, {"operstate", "up"}};
    // The lowest bit of the flags is the kernel's IFF_UP: 0x1003 has it and 0x1002 has not. The
    // operstate here contradicts the flags in both wireless cases, which shows that the flags
    // decide.
    const std::map<std::string, std::string> wirelessUp = {
        {"wireless/", ""}, {"flags", "0x1003"}, {"operstate", "down"}};
    const std::map<std::string, std::string> wirelessDown = {
        {"wireless/", ""}, {"flags", "0x1002"}, {"operstate", "up"}};
    // The interface is up, but a soft block of 1 is enough to turn it off even with the hard block
    // at 0.
    const std::map<std::string, std::string> blocked = {
        {"phy80211/rfkill2/soft", "1"}, {"phy80211/rfkill2/hard", "0"}, {"flags", "0x1003"}};
    // Without a flags file the operstate decides, and dormant counts as on.
    const std::map<std::string, std::string> dormantWithoutFlags = {{"phy80211/", ""}, {"operstate", "dormant"}};
    // The flags hold a word instead of a number, and with the operstate down the answer is off.
    const std::map<std::string, std::string> unreadable = {{"wireless/", ""}, {"flags", "up"}, {"operstate", "down"}};

    const struct {
        std::map<std::string, std::string> interface;
        bool isEnabled;
    } cases[] = {
        {wired, false},   {wirelessUp, true},          {wirelessDown, false},
        {blocked, false}, {dormantWithoutFlags, true}, {unreadable, false},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // Clears the files of the previous case, which would otherwise remain beside the new ones,
        // such as a wireless folder under the wired interface.
        fs::remove_all(interfaces.folder);
        // The loopback's 0x9 has the up bit too, so the wired case also shows that being up is not
        // enough without a sign of wireless.
        interfaces.add("lo", {{"flags", "0x9"}, {"operstate", "unknown"}}).add("wlan0", cases[index].interface);
        EXPECT_EQ(interfaces.isWiFiEnabled(), cases[index].isEnabled) << "case " << index;
    }
}

TEST_F(SystemServices, AMissingFolderMeansNoWiFi)
{
    EXPECT_FALSE(make<NetworkObserver>((interfaces.folder / "absent").string())->isWiFiEnabled());
}

TEST_F(SystemServices, AHostReplacesEachServiceAndNullBringsTheDefaultBack)
{
    struct AlwaysOn : NetworkObserver {
        bool isWiFiEnabled() const override { return true; }
    };
    const auto observer = make<AlwaysOn>();
    NetworkObserver::setShared(observer);
    EXPECT_EQ(NetworkObserver::shared(), observer);
    NetworkObserver::setShared(nullptr);
    // The null above did not leave the old observer in place.
    EXPECT_NE(NetworkObserver::shared(), observer);

    EXPECT_FALSE(DeviceCapabilities::shared()->hasCapability(kWapiCapability));
    DeviceCapabilities::setShared(make<DeviceCapabilities>(std::set<std::string, std::less<>>{kWapiCapability}));
    EXPECT_TRUE(DeviceCapabilities::shared()->hasCapability(kWapiCapability));
    EXPECT_FALSE(DeviceCapabilities::shared()->hasCapability("telephony"));
}

TEST_F(SystemServices, TheSettingsCannotBeOpenedUntilAHostCan)
{
    const auto error = ApplicationOpener::shared()->openSensitiveUrl(wiFiSettingsUrl());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, kApplicationOpenerErrorDomain);
    EXPECT_FALSE(error->localizedDescription.empty());

    struct Recorder : ApplicationOpener {
        std::optional<Error> openSensitiveUrl(const Url& url) override
        {
            opened.push_back(url);
            return std::nullopt;
        }
        std::vector<Url> opened;
    };
    const auto recorder = make<Recorder>();
    ApplicationOpener::setShared(recorder);
    // No error means success, so the optional is false here, where the default opener gave an
    // error.
    EXPECT_FALSE(ApplicationOpener::shared()->openSensitiveUrl(wiFiSettingsUrl()));
    EXPECT_THAT(recorder->opened, testing::ElementsAre(wiFiSettingsUrl()));
}

TEST_F(SystemServices, TheCountersAndTheAssistantAreAbsentUntilAHostInstallsThem)
{
    auto& libraries = OptionalLibraries::shared();
    EXPECT_FALSE(libraries.open(OptionalLibrary::UsageCounters));
    EXPECT_FALSE(libraries.open(OptionalLibrary::VoiceAssistant));

    std::map<std::string, std::int64_t> counted;
    // The loader and the function it exports hold references to the local map, so both may be
    // called only while this test runs.
    libraries.setLoader(OptionalLibrary::UsageCounters, [&](LibraryExports& exports) {
        exports.addFunction<UsageCounterAddValueForScalarKey>(
            kUsageCounterAddValueForScalarKey,
            [&](const std::string& key, std::int64_t value) { counted[key] += value; });
        return true;
    });
    const auto add = libraries.open(OptionalLibrary::UsageCounters)
                         ->function<UsageCounterAddValueForScalarKey>(kUsageCounterAddValueForScalarKey);
    ASSERT_TRUE(add);
    add("taps", 1);
    add("taps", 2);
    // Both calls reach the same map entry: 1 + 2 = 3.
    EXPECT_EQ(counted["taps"], 3);
}

} // namespace
} // namespace services
