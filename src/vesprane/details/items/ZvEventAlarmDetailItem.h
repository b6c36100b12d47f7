#pragma once

#include "vesprane/details/items/ZvEventDetailItem.h"

namespace vesprane {

/// The event's first two alerts. An invitation without any gets a row for adding one.
class ZvEventAlarmDetailItem final : public ZvEventDetailItem {
public:
    void reset() override;
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    int numberOfSubitems() override { return _alarms.size() < 2 ? 1 : 2; }
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    /// As last read, so that the rows change only when the table hears of it.
    std::vector<Ref<ZvAlarm>> _alarms;
};

} // namespace vesprane
