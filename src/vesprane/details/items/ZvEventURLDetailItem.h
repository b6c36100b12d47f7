#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The event's URL. That of a social network's event has a button instead.
class ZvEventURLDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
