#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The event's calendar, which can be changed when there is another that could take the event.
class ZvEventCalendarDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    bool hasDetailViewControllerAtIndex(int) override { return true; }
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    Ref<TableViewCell> makeCell() override;
    bool _canChangeCalendar() const;
};

} // namespace vesprane
