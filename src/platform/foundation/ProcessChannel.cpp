/*
 * Passes texts between processes through Unix sockets that lie side by side in one private folder.
 * `listen` publishes a socket under this channel's name, `broadcast` connects to each of the
 * others for a single text, and `receive` drains the connections that wait. Both sides reach the
 * sockets through a descriptor of the folder that `_openFolder` has checked.
 */
#include "platform/foundation/ProcessChannel.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <array>
#include <cerrno>
#include <filesystem>

namespace foundation {
namespace {

constexpr int kMillisecondsToWaitForText = 1000;

FileDescriptor makeSocket()
{
    // Sequenced packets keep message boundaries, so one `recv` yields one whole text. Not blocking
    // lets the accept loop end when no connection is left.
    return FileDescriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

/// A socket's address holds about a hundred bytes; going through the open folder fits whatever the folder's path.
class Address {
public:
    // Gives a path such as "/proc/self/fd/7/name", valid only while the folder's descriptor stays
    // open. The copy stops one byte short, which leaves the terminating zero.
    Address(const FileDescriptor& folder, const std::string& name)
    {
        _address.sun_family = AF_UNIX;
        ("/proc/self/fd/" + std::to_string(folder.get()) + "/" + name)
            .copy(_address.sun_path, sizeof _address.sun_path - 1);
    }

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&_address); }
    socklen_t size() const { return sizeof _address; }

private:
    sockaddr_un _address = {};
};

} // namespace

ProcessChannel::ProcessChannel(std::string folder) : _folder(std::move(folder)), _name(makeUuid()) {}

ProcessChannel::~ProcessChannel()
{
    if (_socket)
        unlink((_folder + "/" + _name).c_str());
}

FileDescriptor ProcessChannel::_openFolder() const
{
    FileDescriptor folder(open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status = {};
    // Checked on the open descriptor, not the path, so the folder that passes is the one used
    // afterwards. Mode 0700 passes; 0750 does not.
    const bool isPrivate = folder && fstat(folder.get(), &status) == 0 && status.st_uid == geteuid() &&
                           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return isPrivate ? std::move(folder) : FileDescriptor();
}

bool ProcessChannel::listen()
{
    if (createDirectories(_folder))
        return false;
    const FileDescriptor folder = _openFolder();
    FileDescriptor listener = makeSocket();
    if (!folder || !listener)
        return false;

    // Hidden until it listens, or a sender could take it for a dead process's and remove it.
    const std::string hiddenName = "." + _name;
    const Address address(folder, hiddenName);
    if (bind(listener.get(), address.get(), address.size()) != 0 || ::listen(listener.get(), SOMAXCONN) != 0 ||
        renameat(folder.get(), hiddenName.c_str(), folder.get(), _name.c_str()) != 0)
        return false;

    _socket = std::move(listener);
    return true;
}

std::vector<std::string> ProcessChannel::receive()
{
    std::vector<std::string> texts;
    while (const FileDescriptor sender{accept4(_socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
        pollfd readable = {sender.get(), POLLIN, 0};
        // A sender connects before it sends, so the text may not be there yet. The wait is bounded
        // for each connection, and one that stays silent adds no text.
        TEMP_FAILURE_RETRY(poll(&readable, 1, kMillisecondsToWaitForText));
        std::array<char, 4096> buffer{};
        if (const ssize_t size = recv(sender.get(), buffer.data(), buffer.size(), 0); size > 0)
            texts.emplace_back(buffer.data(), static_cast<std::size_t>(size));
    }
    return texts;
}

void ProcessChannel::broadcast(std::string_view text) const
{
    const FileDescriptor folder = _openFolder();
    if (!folder)
        return;

    std::error_code error;
    for (std::filesystem::directory_iterator entry(_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name == _name || name.starts_with('.'))
            continue;

        // A new socket for each listener, closed at the end of the round; the text sent remains
        // readable on the other side.
        const FileDescriptor connection = makeSocket();
        const Address address(folder, name);
        if (connect(connection.get(), address.get(), address.size()) == 0)
            send(connection.get(), text.data(), text.size(), MSG_NOSIGNAL);
        else if (errno == ECONNREFUSED)
            unlinkat(folder.get(), name.c_str(), 0);
    }
}

} // namespace foundation
