#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// Who last changed, or else who made, an event of a shared calendar, and when.
class ZvEventEditedByDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    bool hasDetailViewControllerAtIndex(int index) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
