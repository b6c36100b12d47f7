/*
 * Keeps an attachment's values under a mutex, so that refresh() can replace them while other
 * threads take copies. The UUID is constant and stays outside the lock, as equality and the store
 * lookup both rest on it.
 */
#include "platform/tallix/objects/ZvAttachment.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/ZvEventStore.h"

namespace tallix {

// The UUID is declared before the record, so it is read before the record is moved from.
ZvAttachment::ZvAttachment(AttachmentRecord record, const Ref<ZvEventStore>& store)
    : _store(store), _uuid(record.uuid.empty() ? makeUuid() : record.uuid), _record(std::move(record))
{
    _record.uuid = _uuid;
}

AttachmentRecord ZvAttachment::record() const
{
    const std::scoped_lock lock(_mutex);
    return _record;
}

bool ZvAttachment::refresh()
{
    const auto stored = _store ? _store->attachmentWithUUID(_uuid) : nullptr;
    if (!stored)
        return false;
    // Read before locking: the store may return this very object, whose mutex cannot be locked
    // twice.
    AttachmentRecord latest = stored->record();
    const std::scoped_lock lock(_mutex);
    _record = std::move(latest);
    return true;
}

int ZvAttachment::compareFileNames(const Ref<ZvAttachment>& other) const
{
    return localizedCaseInsensitiveCompare(fileName(), other->fileName());
}

} // namespace tallix
