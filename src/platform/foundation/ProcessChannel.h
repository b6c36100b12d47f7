#pragma once

#include "platform/foundation/FileDescriptor.h"

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// Carries short texts between one user's processes without a daemon: each listener has a socket in a folder that only
/// the user can enter, and a sender calls on all of them.
class ProcessChannel {
public:
    explicit ProcessChannel(std::string folder);
    ~ProcessChannel();

    /// False when the folder cannot be had or is not the user's alone.
    bool listen();

    /// Readable when `receive()` has something.
    int descriptor() const { return _socket.get(); }
    std::vector<std::string> receive();

    /// To every listener but this one.
    void broadcast(std::string_view text) const;

private:
    FileDescriptor _openFolder() const;

    const std::string _folder;
    const std::string _name;
    FileDescriptor _socket;
};

} // namespace foundation
