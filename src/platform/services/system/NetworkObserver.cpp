#include "platform/services/system/NetworkObserver.h"

#include "platform/services/ServiceSlot.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace services {

namespace {

namespace fs = std::filesystem;

/// The interface is up as far as its owner is concerned, the kernel's IFF_UP.
constexpr unsigned long kInterfaceUpFlag = 0x1;

std::optional<std::string> firstLine(const fs::path& path)
{
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::nullopt;
    return line;
}

bool isWireless(const fs::path& interface)
{
    std::error_code error;
    return fs::exists(interface / "wireless", error) || fs::exists(interface / "phy80211", error);
}

bool isSwitchedOn(const fs::path& interface)
{
    if (const auto flags = firstLine(interface / "flags")) {
        // The kernel writes them as "0x1003".
        const std::string_view text = flags->starts_with("0x") ? std::string_view(*flags).substr(2) : *flags;
        unsigned long value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value, 16).ec == std::errc())
            return value & kInterfaceUpFlag;
    }
    // Without flags, an interface that has joined a network, or waits for a key to join one, is on.
    const auto state = firstLine(interface / "operstate");
    return state == "up" || state == "dormant";
}

/// A radio switch, in hardware or software, silences the interface whatever its flags say.
bool isRadioBlocked(const fs::path& interface)
{
    std::error_code error;
    const fs::path radio = interface / "phy80211";
    for (const auto& entry : fs::directory_iterator(radio, error)) {
        if (!entry.path().filename().string().starts_with("rfkill"))
            continue;
        if (firstLine(entry.path() / "soft") == "1" || firstLine(entry.path() / "hard") == "1")
            return true;
    }
    return false;
}

} // namespace

Ref<NetworkObserver> NetworkObserver::shared()
{
    return ServiceSlot<NetworkObserver>::get<NetworkObserver>();
}

void NetworkObserver::setShared(const Ref<NetworkObserver>& observer)
{
    ServiceSlot<NetworkObserver>::set(observer);
}

NetworkObserver::NetworkObserver(std::string interfacesFolder) : _interfacesFolder(std::move(interfacesFolder)) {}

bool NetworkObserver::isWiFiEnabled() const
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(_interfacesFolder, error)) {
        const fs::path& interface = entry.path();
        if (isWireless(interface) && isSwitchedOn(interface) && !isRadioBlocked(interface))
            return true;
    }
    return false;
}

} // namespace services
