#pragma once

#include "vesprane/calendars/rows/ZvCalendarInfo.h"

namespace vesprane {

/// A row without a calendar, whose selection is the user's setting for showing declined events.
class ZvDeclinedCalendarItemInfo final : public ZvCalendarInfo {
public:
    ZvDeclinedCalendarItemInfo();

    std::string title() const override;
    /// A change is written through the store of the group's source.
    void setSelected(bool selected) override;
    bool isEditable() const override { return false; }
    bool excludeFromSelectAll() const override { return true; }
    Ref<Image> icon() const override { return Image::named("DeclinedIconCalendarList"); }
    std::string description() const override;
};

} // namespace vesprane
