#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// Who organizes the event, unless it is the user.
class ZvEventOrganizerDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
