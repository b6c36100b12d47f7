#pragma once

#include <cstdint>
#include <functional>

namespace tallix {

/// Stands between the process and the calls by which it renames files, makes their data last and takes room on the
/// disk, as a test does to stop a sequence of file steps after any of them or to have the disk refuse room. Each call
/// is shown to the hook before it is made. One lives at a time.
class FileCalls {
public:
    enum class Kind { Rename, DataSync, FolderSync, Allocation };
    /// Answers 0 to let the call be made, or the system's error number that it then fails with. It may end the process.
    using Hook = std::function<int(Kind kind, std::int64_t bytes)>;

    explicit FileCalls(Hook hook);
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;
    ~FileCalls();
};

} // namespace tallix
