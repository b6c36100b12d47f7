#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// How the event repeats, in a row of its own, for a screen without the header.
class ZvEventRecurrenceDetailItem final : public SingleRowDetailItem {
public:
    void setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store) override;
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;

private:
    Ref<TableViewCell> makeCell() override;
    /// A tablet has room to spell a custom rule out.
    std::string _recurrenceString() const;
};

} // namespace vesprane
