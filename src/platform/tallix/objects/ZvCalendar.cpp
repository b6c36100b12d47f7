/*
 * Presents a calendar as two records, before and after: a field that is equal in both is read live
 * from the store's catalog, while a differing one shows its unsaved value. The plain getters and
 * setters delegate to _get and _set, which apply this rule, and record() merges the whole edit
 * into the stored record. Sharees work differently because callers hold them as objects: once
 * made, those objects carry the edits, and sharees() rebuilds the list when the stored one
 * changes. _unsaved() and _restore() carry pending changes across a _reset().
 */
#include "platform/tallix/objects/ZvCalendar.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/SymbolicColors.h"
#include "platform/tallix/storage/CalendarWriter.h"

#include <algorithm>

namespace tallix {

struct ZvCalendar::State {
    // Recursive because locked methods call each other: record() holds it while _edit() and
    // _storedRecord() lock it again.
    std::recursive_mutex mutex;
    /// A field in which the two differ has an unsaved change; every other field is read from the store's catalog.
    CalendarEdit edit;
    /// Once made, they count instead of `edit.after.sharees`.
    std::optional<std::vector<Ref<ZvSharee>>> sharees;
};

Ref<ZvCalendar> ZvCalendar::calendarForEntityTypeEventStore(EntityType type, const Ref<ZvEventStore>& store)
{
    // Row ID 0 is what marks the calendar as new. The identifier has to be made now, since the
    // object's copy of it is constant.
    return make<ZvCalendar>(store, CalendarRecord{.allowedEntityTypes = maskOf(type), .identifier = makeUuid()});
}

ZvCalendar::ZvCalendar(const Ref<ZvEventStore>& store, CalendarRecord record)
    : _store(store), _identifier(record.identifier), _state(std::make_unique<State>())
{
    // A braced list is evaluated from left to right, so the copy is taken before the record is
    // moved.
    _state->edit = {record, std::move(record)};
}

// Defined here because destroying the unique_ptr needs the complete State.
ZvCalendar::~ZvCalendar() = default;

template <class Field>
Field ZvCalendar::_get(Field CalendarRecord::*field) const
{
    const std::scoped_lock lock(_state->mutex);
    const auto& [before, after] = _state->edit;
    const auto catalog = _store->core().catalog();
    const CalendarRecord* stored = catalog->calendar(before.rowID);
    // With "Work" in both records and "Office" stored, the answer is "Office"; once after holds
    // "Home", it is "Home" whatever the store says. Without a stored record, after answers for
    // every field.
    return stored && after.*field == before.*field ? stored->*field : after.*field;
}

template <class Field>
void ZvCalendar::_set(Field CalendarRecord::*field, Field value)
{
    const std::scoped_lock lock(_state->mutex);
    // First brings before up to the stored value, so that only a real difference counts as a
    // change. If "Work" was replaced by "Office" in the store, setting "Office" here leaves both
    // sides equal, and the field goes on following the store.
    _state->edit.before.*field = _storedRecord().*field;
    _state->edit.after.*field = std::move(value);
}

CalendarRecord ZvCalendar::_storedRecord() const
{
    const std::scoped_lock lock(_state->mutex);
    const auto catalog = _store->core().catalog();
    const CalendarRecord* stored = catalog->calendar(_state->edit.before.rowID);
    return stored ? *stored : _state->edit.before;
}

CalendarEdit ZvCalendar::_edit() const
{
    const std::scoped_lock lock(_state->mutex);
    CalendarEdit edit = _state->edit;
    // The sharee objects can be changed without the calendar being told, so their records are
    // collected afresh for each edit.
    if (_state->sharees)
        edit.after.sharees = recordsOf(*_state->sharees);
    return edit;
}

/// A sharee who is still there keeps the object that a screen may be holding.
void ZvCalendar::_showSharees(const std::vector<ShareeRecord>& shown, const std::vector<ShareeRecord>& stored) const
{
    // The caller must hold the lock. The old list is copied first because emplace() below destroys
    // it.
    std::vector<Ref<ZvSharee>> previous = _state->sharees.value_or(std::vector<Ref<ZvSharee>>());
    auto& current = _state->sharees.emplace();
    for (const ShareeRecord& record : shown) {
        const auto known =
            std::ranges::find_if(previous, [&](const auto& old) { return old && isSameSharee(old->record(), record); });
        // Taking the object out of its slot leaves null there, so a second matching record gets an
        // object of its own instead of sharing this one.
        const Ref<ZvSharee> sharee = known != previous.end() ? std::exchange(*known, nullptr) : make<ZvSharee>(record);
        const ShareeRecord* committed = findSharee(stored, record);
        // The object shows the record with its unsaved changes but remembers the stored one beside
        // it, or none when the sharee is not stored yet.
        sharee->_record = record;
        sharee->_committed = committed ? std::optional(*committed) : std::nullopt;
        current.push_back(sharee);
    }
    // From here on the edits live in the objects alone. The stored list is noted in before so that
    // sharees() can tell when it has changed.
    _state->edit.before.sharees = _state->edit.after.sharees = stored;
}

void ZvCalendar::_reset(const CalendarRecord& stored)
{
    const std::scoped_lock lock(_state->mutex);
    _state->edit = {stored, stored};
    // Sharee objects that were already made are set back to the stored values instead of being
    // dropped; if none were made, sharees() builds them on demand.
    if (_state->sharees)
        _showSharees(stored.sharees, stored.sharees);
}

ZvCalendar::Unsaved ZvCalendar::_unsaved() const
{
    const std::scoped_lock lock(_state->mutex);
    auto sharees = this->sharees();
    // Copied beside the objects because a _reset() before _restore() overwrites the values inside
    // those same objects.
    auto shareeRecords = recordsOf(sharees);
    return {_storedRecord(), record(), std::move(sharees), std::move(shareeRecords)};
}

void ZvCalendar::_restore(const Unsaved& unsaved)
{
    const std::scoped_lock lock(_state->mutex);
    // Only fields that differed when captured are set again, and _set compares them with what is
    // stored now. A title edited from "Work" to "Home" stays "Home" even if the store meanwhile
    // says "Office".
    const auto keep = [&](auto field) {
        if (unsaved.record.*field != unsaved.stored.*field)
            _set(field, unsaved.record.*field);
    };
    // These are the plain fields with a setter, apart from the source. A setter added later needs
    // its field here too, or _restore() loses the unsaved value.
    keep(&CalendarRecord::title);
    keep(&CalendarRecord::color);
    keep(&CalendarRecord::displayOrder);
    keep(&CalendarRecord::sharingStatus);
    keep(&CalendarRecord::isPublished);

    // Also without changes of their own: the objects that screens hold stay the calendar's.
    for (std::size_t index = 0; index < unsaved.sharees.size(); ++index) {
        const Ref<ZvSharee>& sharee = unsaved.sharees[index];
        sharee->setShareeStatus(unsaved.shareeRecords[index].status);
        sharee->setShareeAccessLevel(unsaved.shareeRecords[index].accessLevel);
    }
    setSharees(unsaved.sharees);
}

CalendarRecord ZvCalendar::record() const
{
    const std::scoped_lock lock(_state->mutex);
    return _edit().appliedTo(_storedRecord());
}

ZvObjectID ZvCalendar::objectID() const
{
    const std::scoped_lock lock(_state->mutex);
    return {ObjectEntityType::Calendar, _state->edit.before.rowID};
}

Ref<ZvEventStore> ZvCalendar::eventStore() const
{
    // The whole || expression is the test: a new calendar yields its store without a lookup, a
    // saved one only while the current catalog has its row.
    return isNew() || _store->core().currentCatalog()->calendar(objectID().rowID) ? _store : nullptr;
}

Ref<ZvSource> ZvCalendar::source() const
{
    return _store->core().source(_get(&CalendarRecord::sourceID));
}

void ZvCalendar::setSource(const Ref<ZvSource>& source)
{
    const std::int32_t rowID = source ? source->objectID().rowID : 0;
    // Setting the source that a saved calendar already has is accepted. A null source counts as
    // row 0.
    require(isNew() || rowID == _get(&CalendarRecord::sourceID), "A saved calendar cannot move to another source");
    _set(&CalendarRecord::sourceID, rowID);
}

ZvSourceConstraints ZvCalendar::constraints() const
{
    return _store->core().catalog()->constraintsOf({.sourceID = _get(&CalendarRecord::sourceID)});
}

CalendarType ZvCalendar::type() const
{
    return _store->core().catalog()->typeOf({.sourceID = _get(&CalendarRecord::sourceID)});
}

bool ZvCalendar::allowsContentModifications() const
{
    // Judged by the stored record, so unsaved edits have no influence on the answer.
    return _store->core().catalog()->isWritable(_storedRecord());
}

std::optional<graphics::Color> ZvCalendar::color() const
{
    std::string text = _get(&CalendarRecord::color);
    // A name is first swapped for its hex text and then parsed like any other value: "red" becomes
    // "#EE3B55" and then 0xEE3B55. Text that is neither a known name nor starts with '#' gives no
    // colour.
    if (const auto named = ZvSymbolicColorToRGBMapping().find(text); named != ZvSymbolicColorToRGBMapping().end())
        text = named->second;
    const auto value = text.starts_with('#') ? scanHex(text.substr(1)) : std::nullopt;
    return value ? std::optional(graphics::Color::hex(*value)) : std::nullopt;
}

std::string ZvCalendar::symbolicColorName() const
{
    const std::string text = _get(&CalendarRecord::color);
    return ZvSymbolicColorToRGBMapping().contains(text) ? text : std::string();
}

std::optional<std::string> ZvCalendar::title() const
{
    return _get(&CalendarRecord::title);
}

void ZvCalendar::setTitle(std::optional<std::string> title)
{
    _set(&CalendarRecord::title, std::move(title));
}

void ZvCalendar::setSymbolicColorName(const std::string& name)
{
    _set(&CalendarRecord::color, name);
}

int ZvCalendar::displayOrder() const
{
    return _get(&CalendarRecord::displayOrder);
}

void ZvCalendar::setDisplayOrder(int order)
{
    _set(&CalendarRecord::displayOrder, order);
}

EntityMask ZvCalendar::allowedEntityTypes() const
{
    return _get(&CalendarRecord::allowedEntityTypes);
}

bool ZvCalendar::isImmutable() const
{
    return _get(&CalendarRecord::isImmutable);
}

bool ZvCalendar::isHidden() const
{
    return _get(&CalendarRecord::isHidden);
}

bool ZvCalendar::isDefaultCalendarForSource() const
{
    return _get(&CalendarRecord::isDefaultCalendarForSource);
}

bool ZvCalendar::isFacebookBirthdayCalendar() const
{
    return _get(&CalendarRecord::isFacebookBirthdayCalendar);
}

bool ZvCalendar::schedulingProhibited() const
{
    return _get(&CalendarRecord::schedulingProhibited);
}

bool ZvCalendar::canBeShared() const
{
    return _get(&CalendarRecord::canBeShared);
}

bool ZvCalendar::isSharingInvitation() const
{
    return _get(&CalendarRecord::isSharingInvitation);
}

bool ZvCalendar::canBePublished() const
{
    return _get(&CalendarRecord::canBePublished);
}

bool ZvCalendar::isPublished() const
{
    return _get(&CalendarRecord::isPublished);
}

void ZvCalendar::setIsPublished(bool published)
{
    _set(&CalendarRecord::isPublished, published);
}

std::optional<Url> ZvCalendar::publishedURL() const
{
    return _get(&CalendarRecord::publishedURL);
}

AvailabilityMask ZvCalendar::supportedAvailabilities() const
{
    return _get(&CalendarRecord::supportedAvailabilities);
}

SharingStatus ZvCalendar::sharingStatus() const
{
    return _get(&CalendarRecord::sharingStatus);
}

void ZvCalendar::setSharingStatus(SharingStatus status)
{
    _set(&CalendarRecord::sharingStatus, status);
}

std::optional<std::string> ZvCalendar::sharedOwnerName() const
{
    return _get(&CalendarRecord::sharedOwnerName);
}

std::string ZvCalendar::sharedOwnerEmail() const
{
    return _get(&CalendarRecord::sharedOwnerEmail);
}

std::string ZvCalendar::sharedOwnerAddress() const
{
    return _get(&CalendarRecord::sharedOwnerAddress);
}

std::vector<Ref<ZvSharee>> ZvCalendar::sharees() const
{
    const std::scoped_lock lock(_state->mutex);
    const CalendarRecord stored = _storedRecord();
    // Builds the objects on first use, and again once the stored list differs from the one they
    // were built against, with the pending edit applied on top of the new list.
    if (!_state->sharees || stored.sharees != _state->edit.before.sharees)
        _showSharees(_edit().appliedTo(stored).sharees, stored.sharees);
    return *_state->sharees;
}

void ZvCalendar::setSharees(std::vector<Ref<ZvSharee>> sharees)
{
    const std::scoped_lock lock(_state->mutex);
    std::erase(sharees, nullptr);
    // Without this, sharees() could take the old list for a change in the store and rebuild the
    // list that was just set.
    _state->edit.before.sharees = _storedRecord().sharees;
    _state->sharees = std::move(sharees);
}

void ZvCalendar::addSharee(const Ref<ZvSharee>& sharee)
{
    auto all = sharees();
    // A sharee who is already listed is not added again, and the existing object stays in place.
    if (std::ranges::none_of(all, [&](const auto& other) { return isSameSharee(other->record(), sharee->record()); }))
        all.push_back(sharee);
    setSharees(std::move(all));
}

void ZvCalendar::removeSharee(const Ref<ZvSharee>& sharee)
{
    auto all = sharees();
    std::erase_if(all, [&](const auto& other) { return isSameSharee(other->record(), sharee->record()); });
    setSharees(std::move(all));
}

bool ZvCalendar::isNew() const
{
    return objectID().rowID == 0;
}

bool ZvCalendar::hasChanges() const
{
    const std::scoped_lock lock(_state->mutex);
    // Compares values, so a field set back to what is stored no longer counts as a change.
    return record() != _storedRecord();
}

void ZvCalendar::rollback()
{
    _reset(_storedRecord());
}

bool ZvCalendar::refresh()
{
    // Nothing needs reloading, because the getters already follow the catalog; this only reports
    // whether the calendar is still stored.
    return !isNew() && eventStore();
}

std::string ZvCalendar::description() const
{
    return format("<ZvCalendar %d: %@>", objectID().rowID, title());
}

} // namespace tallix
