#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/tallix/Types.h"

#include <mutex>

namespace tallix {

struct AttachmentRecord {
    /// Made up when left empty.
    std::string uuid;
    std::string fileName;
    std::optional<std::int64_t> fileSize;
    std::optional<Url> remoteURL;
    std::optional<Url> localURL;

    bool operator==(const AttachmentRecord&) const = default;
};

/// A file that comes with an event. Attachments are equal when their UUIDs are. Usable from any thread.
class ZvAttachment final : public Object {
public:
    explicit ZvAttachment(AttachmentRecord record, const Ref<ZvEventStore>& store = nullptr);

    const std::string& UUID() const { return _uuid; }
    std::string fileName() const { return record().fileName; }
    /// In bytes, when it is known.
    std::optional<std::int64_t> fileSize() const { return record().fileSize; }
    std::optional<Url> remoteURL() const { return record().remoteURL; }
    /// Present once the file was downloaded.
    std::optional<Url> localURL() const { return record().localURL; }
    AttachmentRecord record() const;

    /// Reads the stored values again; false when no stored event has the attachment any more.
    bool refresh();

    /// -1, 0 or 1, as the user's language orders the names.
    int compareFileNames(const Ref<ZvAttachment>& other) const;
    bool isEqual(const Ref<ZvAttachment>& other) const { return other && *this == *other; }
    bool operator==(const ZvAttachment& other) const { return _uuid == other._uuid; }

private:
    const Ref<ZvEventStore> _store;
    const std::string _uuid;
    mutable std::mutex _mutex;
    AttachmentRecord _record;
};

} // namespace tallix
