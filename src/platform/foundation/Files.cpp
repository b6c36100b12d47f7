/*
 * Wraps POSIX file calls, turning errno into an `Error`, and builds whole-file reads and writes,
 * names for files set aside and lock files on them. Each descriptor sits in a `FileDescriptor`, so
 * early returns close it. Writing goes through a draft that a rename puts in place, and
 * `draftsLeftOf` finds drafts by the form of their names. Listing, choosing and checking names set
 * aside all rest on the numbering in `nameSetAside`.
 */
#include "platform/foundation/Files.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/FileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace foundation {
namespace {

constexpr mode_t kPrivateFile = 0600;
/// Of the identifiers that name drafts, such as "3F2504E0-4F89-41D3-9A0C-0305E82C3301".
constexpr std::size_t kUuidLength = 36;
constexpr mode_t kPrivateFolder = 0700;

// To be called right after the failed call; the code is copied first because building the text may
// change errno.
[[nodiscard]] Error lastError(const std::string& path)
{
    const int code = errno;
    return {kFileErrorDomain, code, path + ": " + std::generic_category().message(code)};
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// The name of the file set aside from the path after as many others: `.damaged`, then `.damaged-2` and on.
std::string nameSetAside(const std::string& path, std::size_t earlier)
{
    return path + (earlier == 0 ? ".damaged" : ".damaged-" + std::to_string(earlier + 1));
}

bool writeAll(const FileDescriptor& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(file.get(), bytes.data(), bytes.size()));
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// The lock file beside the path, made if it is missing. Its locks go with the descriptor.
FileDescriptor openLockFile(const std::string& path)
{
    // `FileByteLock` needs the write access, since a write lock is refused on a descriptor open
    // for reading only. O_CLOEXEC keeps programs started by exec from inheriting the lock.
    return FileDescriptor(
        open((path + std::string(kLockFileSuffix)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kPrivateFile));
}

} // namespace

bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::optional<std::uint64_t> fileSize(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::string> readFile(const std::string& path)
{
    std::optional<Error> ignored;
    return readFile(path, ignored);
}

std::optional<std::string> readFile(const std::string& path, std::optional<Error>& error)
{
    error.reset();
    // Opening a pipe would otherwise wait for its writer.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status = {};
    if (!file || fstat(file.get(), &status) != 0) {
        error = lastError(path);
        return std::nullopt;
    }
    // Opening a folder or a pipe can succeed and then leaves no error in errno, so the code is
    // chosen here.
    if (!S_ISREG(status.st_mode)) {
        const int code = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        error = Error{kFileErrorDomain, code, path + ": " + std::generic_category().message(code)};
        return std::nullopt;
    }

    std::string contents;
    // The size only guides the allocation: the loop reads until `read` gives 0, so a file that
    // grew since is still read to its end.
    contents.reserve(static_cast<std::size_t>(status.st_size));
    std::array<char, 16384> buffer{};
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.get(), buffer.data(), buffer.size()))) {
        if (count < 0) {
            error = lastError(path);
            return std::nullopt;
        }
        contents.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return contents;
}

std::optional<Error> createDirectories(const std::string& path)
{
    if (path.empty() || isFolder(path))
        return std::nullopt;
    // Parents come first, since mkdir makes just the last folder. For "a/b/c" with "a" present,
    // the recursion stops at "a", then "a/b" and "a/b/c" are made.
    if (auto error = createDirectories(parentOf(path)))
        return error;
    if (mkdir(path.c_str(), kPrivateFolder) == 0)
        return std::nullopt;
    // Another thread or process may have made it meanwhile; a file of that name is in the way.
    Error error = lastError(path);
    return isFolder(path) ? std::nullopt : std::optional(std::move(error));
}

std::optional<Error> writeFileAtomically(const std::string& path, std::string_view contents)
{
    if (auto error = createDirectories(parentOf(path)))
        return error;

    // In the target's own folder, because rename cannot cross file systems. The random name keeps
    // writers of the same path out of each other's drafts.
    const std::string draft = path + "." + makeUuid();
    const FileDescriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile));
    // The bytes must be on the disk before the rename, or a crash could leave the final name on an
    // empty or partial file.
    if (file && writeAll(file, contents) && fdatasync(file.get()) == 0 && rename(draft.c_str(), path.c_str()) == 0)
        return std::nullopt;

    // Taken before unlink, which may change errno, and reported for the target, not the draft.
    Error error = lastError(path);
    unlink(draft.c_str());
    return error;
}

std::optional<Error> syncFolderOf(const std::string& path)
{
    const std::string folder = parentOf(path);
    const FileDescriptor opened(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened || fsync(opened.get()) != 0)
        return lastError(folder);
    return std::nullopt;
}

std::vector<std::string> draftsLeftOf(const std::string& path)
{
    const std::string folder = parentOf(path);
    const std::string prefix = path.substr(folder.empty() ? 0 : folder.size() + 1) + ".";
    std::vector<std::string> drafts;
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, unreadable)) {
        const std::string name = entry.path().filename();
        // For "a/b.json" the prefix is "b.json." and a draft's name has 7 + 36 = 43 characters,
        // which keeps out "b.json.lock".
        if (name.size() == prefix.size() + kUuidLength && name.starts_with(prefix))
            drafts.push_back(folder.empty() ? name : folder + "/" + name);
    }
    std::ranges::sort(drafts);
    return drafts;
}

std::vector<std::string> namesSetAsideFrom(const std::string& path, std::span<const std::string_view> companionSuffixes)
{
    // A name is also taken when just a companion of it exists; otherwise a file set aside later
    // could be paired with an older one's journals.
    const auto isFree = [&](const std::string& name) {
        return !fileExists(name) && std::ranges::none_of(companionSuffixes, [&](std::string_view suffix) {
            return fileExists(name + std::string(suffix));
        });
    };
    std::vector<std::string> names;
    // Stops at the first free name, so names after a gap are not listed. With `x.damaged` and
    // `x.damaged-2` taken, `x.damaged-3` ends the search.
    for (std::string aside = nameSetAside(path, 0); !isFree(aside); aside = nameSetAside(path, names.size()))
        names.push_back(aside);
    return names;
}

std::string nextNameSetAsideFrom(const std::string& path, std::span<const std::string_view> companionSuffixes)
{
    return nameSetAside(path, namesSetAsideFrom(path, companionSuffixes).size());
}

bool isNameSetAsideFrom(const std::string& path, std::string_view name)
{
    const std::string first = nameSetAside(path, 0);
    if (!name.starts_with(first))
        return false;
    const std::string_view rest = name.substr(first.size());
    if (rest.empty())
        return true;
    // From the second on, the count as `nameSetAside` writes it.
    const std::string_view count = rest.substr(1);
    // `.damaged-2` and `.damaged-10` pass; `.damaged-`, `.damaged-1` and `.damaged-02` do not.
    return rest[0] == '-' && !count.empty() && count[0] != '0' && count != "1" &&
           std::ranges::all_of(count, [](char digit) { return digit >= '0' && digit <= '9'; });
}

std::optional<Error> setDamagedFileAside(const std::string& path, std::span<const std::string_view> companionSuffixes)
{
    return moveAside(path, nextNameSetAsideFrom(path, companionSuffixes), companionSuffixes);
}

std::optional<Error> moveAside(const std::string& path, const std::string& aside,
                               std::span<const std::string_view> companionSuffixes)
{
    if (fileExists(path)) {
        // rename would silently replace an existing file. errno is set by hand because `lastError`
        // reads it.
        if (fileExists(aside)) {
            errno = EEXIST;
            return lastError(aside);
        }
        if (rename(path.c_str(), aside.c_str()) != 0)
            return lastError(path);
    }
    // Companions go after the file, so a call repeated after a stop finds no file at the path and
    // resumes here. One whose new name is taken stays.
    for (const std::string_view suffix : companionSuffixes) {
        const std::string companion = path + std::string(suffix);
        const std::string companionAside = aside + std::string(suffix);
        if (fileExists(companion) && !fileExists(companionAside) &&
            rename(companion.c_str(), companionAside.c_str()) != 0)
            return lastError(companion);
    }
    return std::nullopt;
}

std::optional<Error> reserveSpace(const std::string& path, std::int64_t bytes)
{
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kPrivateFile));
    if (!file)
        return lastError(path);
    // posix_fallocate returns its error number instead of setting errno, which `lastError` needs.
    if (const int code = posix_fallocate(file.get(), 0, bytes); code != 0) {
        errno = code;
        Error error = lastError(path);
        unlink(path.c_str());
        return error;
    }
    return std::nullopt;
}

// Blocks until the lock is free. If the folder or lock file cannot be made, the object exists
// without a lock, so callers must ask `isHeld`.
FileLock::FileLock(const std::string& path)
{
    if (createDirectories(parentOf(path)))
        return;
    FileDescriptor file = openLockFile(path);
    if (file && TEMP_FAILURE_RETRY(flock(file.get(), LOCK_EX)) == 0)
        _file = std::move(file);
}

FileByteLock::FileByteLock(const std::string& path, std::int64_t byte)
{
    FileDescriptor file = openLockFile(path);
    // Unlike a lock of the whole process, one of the open file is also refused to another descriptor of the process.
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    // F_OFD_SETLK wants an l_pid of 0, which the empty initializer gives, and returns at once when
    // the byte is taken. The byte may lie past the file's end. Without the lock, the descriptor
    // closes on return.
    if (file && fcntl(file.get(), F_OFD_SETLK, &range) == 0)
        _file = std::move(file);
}

} // namespace foundation
