#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvGroupInfo;

/// A group of the chooser that is not one source's.
enum class CustomGroupType { None = 0, Facebook = 1 };

/// One row of the chooser: a calendar, its look, and whether it is selected.
class ZvCalendarInfo : public Object {
public:
    explicit ZvCalendarInfo(const Ref<ZvCalendar>& calendar);

    const Ref<ZvCalendar>& calendar() const { return _calendar; }
    /// The title stays as it was.
    void setCalendar(const Ref<ZvCalendar>& calendar);
    virtual std::string title() const { return _title; }
    bool selected() const { return _selected; }
    virtual void setSelected(bool selected) { _selected = selected; }
    const std::optional<Color>& color() const { return _color; }
    void setColor(std::optional<Color> color) { _color = std::move(color); }
    Ref<ZvGroupInfo> group() const { return _group.lock(); }
    /// For the group to call.
    void setGroup(Weak<ZvGroupInfo> group) { _group = std::move(group); }
    CustomGroupType customGroupType() const { return _customGroupType; }
    void setCustomGroupType(CustomGroupType type) { _customGroupType = type; }

    int displayOrder() const { return _calendar ? _calendar->displayOrder() : 0; }
    bool isSubscribed() const { return _calendar && _calendar->isSubscribed(); }
    bool isShared() const { return _calendar && _calendar->sharingStatus() != SharingStatus::NotShared; }
    bool isPublished() const { return _calendar && _calendar->publishedURL(); }
    virtual bool isEditable() const { return !_calendar || !_calendar->isImmutable(); }
    virtual bool excludeFromSelectAll() const { return false; }
    /// Shown in place of the colour dot.
    virtual Ref<Image> icon() const { return nullptr; }
    virtual Ref<Image> highlightedIcon() const { return nullptr; }

    std::string description() const override;

private:
    Ref<ZvCalendar> _calendar;
    const std::string _title;
    bool _selected = false;
    std::optional<Color> _color;
    Weak<ZvGroupInfo> _group;
    CustomGroupType _customGroupType = CustomGroupType::None;
};

} // namespace vesprane
