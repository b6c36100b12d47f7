#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The button that opens a social network's event at its source.
class ZvEventFacebookButtonDetailItem final : public SingleRowDetailItem {
public:
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    /// Opens the event's URL, if it has a harmless one.
    void eventViewControllerDidSelectSubitem(const Ref<ViewController>& screen, int index) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
