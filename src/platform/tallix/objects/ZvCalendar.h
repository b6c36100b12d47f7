#pragma once

#include "platform/graphics/Color.h"
#include "platform/tallix/objects/ZvSharee.h"
#include "platform/tallix/objects/ZvSource.h"

namespace tallix {

struct CalendarEdit;

enum class CalendarType { Local = 0, CalDAV = 1, Groupware = 2, Subscription = 3, Birthday = 4 };

enum class SharingStatus { NotShared = 0, SharedByUser = 1, SharedWithUser = 2 };

struct CalendarRecord {
    std::optional<std::string> title;
    /// A symbolic colour name, "#RRGGBB", or empty for no colour.
    std::string color;
    EntityMask allowedEntityTypes = EntityMask::Events;
    /// -1 sorts last.
    int displayOrder = -1;
    /// Its items cannot be changed. Subscribed and birthday calendars are read-only whatever this says.
    bool isReadOnly = false;
    /// The calendar itself cannot be changed or deleted.
    bool isImmutable = false;
    bool isHidden = false;
    bool isDefaultCalendarForSource = false;
    bool isFacebookBirthdayCalendar = false;
    bool schedulingProhibited = false;
    AvailabilityMask supportedAvailabilities = AvailabilityMask::None;

    bool canBeShared = false;
    bool isSharingInvitation = false;
    SharingStatus sharingStatus = SharingStatus::NotShared;
    std::vector<ShareeRecord> sharees;
    std::optional<std::string> sharedOwnerName;
    std::string sharedOwnerEmail;
    std::string sharedOwnerAddress;

    bool canBePublished = false;
    bool isPublished = false;
    std::optional<Url> publishedURL;

    /// The store fills these in.
    std::string identifier;
    std::int32_t rowID = 0;
    std::int32_t sourceID = 0;

    bool operator==(const CalendarRecord&) const = default;
};

/// A calendar of events or a list of reminders. A store has one object for each, which follows the stored values in
/// every field that has no unsaved change. Calendars are equal, also across stores, when their identifiers are.
/// It is changed on the main thread and can be read from any.
class ZvCalendar final : public Object {
public:
    static Ref<ZvCalendar> calendarForEntityTypeEventStore(EntityType type, const Ref<ZvEventStore>& store);
    ZvCalendar(const Ref<ZvEventStore>& store, CalendarRecord record);
    ~ZvCalendar() override;

    const std::string& calendarIdentifier() const { return _identifier; }
    ZvObjectID objectID() const;
    /// Null once the calendar is deleted, here or elsewhere.
    Ref<ZvEventStore> eventStore() const;

    Ref<ZvSource> source() const;
    /// Only for a new calendar.
    void setSource(const Ref<ZvSource>& source);
    /// Those of its source, or `ZvSourceConstraints::none()` without one.
    ZvSourceConstraints constraints() const;
    CalendarType type() const;

    std::optional<std::string> title() const;
    void setTitle(std::optional<std::string> title);
    std::optional<graphics::Color> color() const;
    /// Empty when the colour is none of the named ones.
    std::string symbolicColorName() const;
    void setSymbolicColorName(const std::string& name);
    int displayOrder() const;
    void setDisplayOrder(int order);

    EntityMask allowedEntityTypes() const;
    bool allowsEvents() const { return includes(allowedEntityTypes(), EntityType::Event); }
    bool allowsTasks() const { return includes(allowedEntityTypes(), EntityType::Reminder); }
    bool allowsContentModifications() const;
    bool isImmutable() const;
    bool isSubscribed() const { return type() == CalendarType::Subscription; }
    bool isHidden() const;
    bool isDefaultCalendarForSource() const;
    bool isFacebookBirthdayCalendar() const;
    bool schedulingProhibited() const;
    AvailabilityMask supportedAvailabilities() const;

    bool canBeShared() const;
    bool isSharingInvitation() const;
    SharingStatus sharingStatus() const;
    void setSharingStatus(SharingStatus status);
    std::vector<Ref<ZvSharee>> sharees() const;
    void setSharees(std::vector<Ref<ZvSharee>> sharees);
    void addSharee(const Ref<ZvSharee>& sharee);
    void removeSharee(const Ref<ZvSharee>& sharee);
    std::optional<std::string> sharedOwnerName() const;
    std::string sharedOwnerEmail() const;
    std::string sharedOwnerAddress() const;

    bool canBePublished() const;
    bool isPublished() const;
    void setIsPublished(bool published);
    /// It arrives some time after publishing, with a change notification.
    std::optional<Url> publishedURL() const;

    bool isNew() const;
    bool hasChanges() const;
    void rollback();
    /// False when the calendar is not stored.
    bool refresh();

    /// All of its values, with the unsaved changes.
    CalendarRecord record() const;

    bool isEqual(const Ref<ZvCalendar>& other) const { return other && *this == *other; }
    bool operator==(const ZvCalendar& other) const { return _identifier == other._identifier; }
    std::string description() const override;

private:
    friend class ZvEventStore;

    struct State;
    /// The changes that are not saved, with the sharee objects that carry some of them.
    struct Unsaved {
        CalendarRecord stored;
        CalendarRecord record;
        std::vector<Ref<ZvSharee>> sharees;
        std::vector<ShareeRecord> shareeRecords;
    };
    Unsaved _unsaved() const;
    /// Makes those changes again on the calendar as it is now stored.
    void _restore(const Unsaved& unsaved);
    template <class Field>
    Field _get(Field CalendarRecord::*field) const;
    template <class Field>
    void _set(Field CalendarRecord::*field, Field value);
    CalendarRecord _storedRecord() const;
    CalendarEdit _edit() const;
    void _showSharees(const std::vector<ShareeRecord>& shown, const std::vector<ShareeRecord>& stored) const;
    void _reset(const CalendarRecord& stored);

    const Ref<ZvEventStore> _store;
    const std::string _identifier;
    const std::unique_ptr<State> _state;
};

} // namespace tallix
