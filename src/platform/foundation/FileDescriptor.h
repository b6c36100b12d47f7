/*
 * Closes a POSIX descriptor when its owner ends, with a negative number standing for none;
 * ownership passes by move, which empties the source.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace foundation {

/// Owns an open file, folder or socket.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(other.release()) {}

    ~FileDescriptor()
    {
        if (_descriptor >= 0)
            close(_descriptor);
    }

    // Taken by value: the old descriptor closes with the parameter, and a move from itself keeps
    // it.
    FileDescriptor& operator=(FileDescriptor other) noexcept
    {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }

    int get() const { return _descriptor; }
    int release() { return std::exchange(_descriptor, -1); }
    explicit operator bool() const { return _descriptor >= 0; }

private:
    int _descriptor = -1;
};

} // namespace foundation
