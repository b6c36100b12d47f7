/*
 * Declares the single-row item for an event's availability, which builds on the cached cell of its
 * base.
 */
#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// How the event shows in the user's free/busy time.
class ZvEventAvailabilityDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    // The base's measured height is used on tablets only.
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;
    // Expects the page that detailViewControllerWithFrameForSubitemAtIndex made, and uses it
    // without checking its type.
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
