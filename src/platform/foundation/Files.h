#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/FileDescriptor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// Its codes are the system's error numbers.
inline constexpr const char* kFileErrorDomain = "FileErrorDomain";

bool fileExists(const std::string& path);
/// The size of a regular file, if there is one at the path.
std::optional<std::uint64_t> fileSize(const std::string& path);

/// The bytes of a regular file.
std::optional<std::string> readFile(const std::string& path);
/// The same, and else why not.
std::optional<std::string> readFile(const std::string& path, std::optional<Error>& error);

/// Makes the folder and those above it that are missing, open to the user alone. A file in the way is an error.
[[nodiscard]] std::optional<Error> createDirectories(const std::string& path);

/// Readers, and a crash, see either the old contents or the new. Missing folders are made.
[[nodiscard]] std::optional<Error> writeFileAtomically(const std::string& path, std::string_view contents);

/// Makes the names in the file's folder last as they are now, such as those that a rename gave, before what follows.
[[nodiscard]] std::optional<Error> syncFolderOf(const std::string& path);

/// The drafts that `writeFileAtomically` left of the file when it was stopped before it ended. Only a caller that knows
/// that no writer of the file is under way may take them for left over.
std::vector<std::string> draftsLeftOf(const std::string& path);

/// Renames a file that cannot be understood to a free name beside it, so that nothing overwrites it. Its companions,
/// the files named like it with one of the suffixes (a database's journals), go along and keep their suffixes.
[[nodiscard]] std::optional<Error> setDamagedFileAside(const std::string& path,
                                                       std::span<const std::string_view> companionSuffixes = {});
/// The names that `setDamagedFileAside` gave the files that it set aside from the path, oldest first.
std::vector<std::string> namesSetAsideFrom(const std::string& path,
                                           std::span<const std::string_view> companionSuffixes = {});
/// The free name that the path's next file set aside takes.
std::string nextNameSetAsideFrom(const std::string& path, std::span<const std::string_view> companionSuffixes = {});
/// Whether the name is one that a file set aside from the path takes.
bool isNameSetAsideFrom(const std::string& path, std::string_view name);
/// Moves the file, then its companions, to a name set aside from it, each one unless it is there already: a move that
/// was stopped part of the way is ended by starting it again. A file of the name that is still at the path, or that
/// came there since, keeps its own companions. Without a file at the path its companions alone go.
[[nodiscard]] std::optional<Error> moveAside(const std::string& path, const std::string& aside,
                                             std::span<const std::string_view> companionSuffixes = {});

/// Makes the file hold that many bytes of the disk, so that removing it frees them when the disk is full.
[[nodiscard]] std::optional<Error> reserveSpace(const std::string& path, std::int64_t bytes);

/// What the name of the lock file beside a path adds to it, which `FileLock` and `FileByteLock` lock.
inline constexpr std::string_view kLockFileSuffix = ".lock";

/// Keeps other threads and processes that lock the same path waiting for as long as it lives.
class FileLock {
public:
    /// The lock is on the whole of the lock file beside `path`, whose folder is made if it is missing.
    explicit FileLock(const std::string& path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return static_cast<bool>(_file); }

private:
    FileDescriptor _file;
};

/// A lock on one byte of the lock file beside `path`, for whoever holds the object, be it another process or another
/// object of this one. The system lets it go when its holder ends, however it ends. Unlike a `FileLock`, whose lock is
/// of another kind, it never waits.
class FileByteLock {
public:
    /// Held unless someone else holds that byte, or the lock file cannot be made.
    FileByteLock(const std::string& path, std::int64_t byte);
    FileByteLock(const FileByteLock&) = delete;
    FileByteLock& operator=(const FileByteLock&) = delete;

    bool isHeld() const { return static_cast<bool>(_file); }

private:
    FileDescriptor _file;
};

} // namespace foundation
