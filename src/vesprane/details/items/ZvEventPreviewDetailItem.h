#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The row that shows an invitation among the other events of its day.
class ZvEventPreviewDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
