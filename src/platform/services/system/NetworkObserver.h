#pragma once

#include "platform/foundation/Object.h"
#include "platform/services/Prelude.h"

#include <string>

namespace services {

/// Tells whether the device's wireless network is on. This one asks the kernel; a host derives from it to answer from
/// its own network manager. Main thread only.
class NetworkObserver : public Object {
public:
    static Ref<NetworkObserver> shared();
    /// Null brings the kernel's answer back.
    static void setShared(const Ref<NetworkObserver>& observer);

    /// Reads the interfaces that the kernel lists in `interfacesFolder`.
    explicit NetworkObserver(std::string interfacesFolder = "/sys/class/net");

    /// Whether a wireless interface is switched on and not blocked by a radio switch, whether or not it has joined a
    /// network yet. False on a device without one, and when the kernel's state cannot be read.
    virtual bool isWiFiEnabled() const;

private:
    std::string _interfacesFolder;
};

} // namespace services
