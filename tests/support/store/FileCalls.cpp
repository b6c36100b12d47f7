#include "support/store/FileCalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace tallix {
namespace {

// The system's calls take no context of the hook's own. Calls are shown to it one at a time.
std::mutex mutex;
FileCalls::Hook watching;

/// What the hook answers for a call, or 0 while none is watching.
int refusal(FileCalls::Kind kind, std::int64_t bytes)
{
    const std::scoped_lock lock(mutex);
    return watching ? watching(kind, bytes) : 0;
}

template <class Function>
Function* real(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// The system's call, unless the hook refuses it, as a call that says its failure in `errno` does.
template <class Function, class... Arguments>
int madeUnlessRefused(Function* call, FileCalls::Kind kind, Arguments... arguments)
{
    if (const int code = refusal(kind, 0)) {
        errno = code;
        return -1;
    }
    return call(arguments...);
}

} // namespace

FileCalls::FileCalls(Hook hook)
{
    const std::scoped_lock lock(mutex);
    if (watching)
        throw std::logic_error("Only one FileCalls at a time");
    watching = std::move(hook);
}

FileCalls::~FileCalls()
{
    const std::scoped_lock lock(mutex);
    watching = nullptr;
}

} // namespace tallix

// The program's own definitions come before the system library's, for every library that the program loads.
using tallix::FileCalls;

extern "C" int rename(const char* from, const char* to) noexcept
{
    static auto* const next = tallix::real<int(const char*, const char*)>("rename");
    return tallix::madeUnlessRefused(next, FileCalls::Kind::Rename, from, to);
}

extern "C" int fdatasync(int descriptor)
{
    static auto* const next = tallix::real<int(int)>("fdatasync");
    return tallix::madeUnlessRefused(next, FileCalls::Kind::DataSync, descriptor);
}

extern "C" int fsync(int descriptor)
{
    static auto* const next = tallix::real<int(int)>("fsync");
    return tallix::madeUnlessRefused(next, FileCalls::Kind::FolderSync, descriptor);
}

extern "C" int posix_fallocate(int descriptor, off_t offset, off_t bytes)
{
    static auto* const next = tallix::real<int(int, off_t, off_t)>("posix_fallocate");
    if (const int code = tallix::refusal(FileCalls::Kind::Allocation, bytes))
        return code;
    return next(descriptor, offset, bytes);
}
