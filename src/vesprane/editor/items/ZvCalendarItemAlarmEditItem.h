#pragma once

#include "vesprane/editor/ZvCalendarItemEditItem.h"

namespace vesprane {

class ZvAlarmEditItemViewController;

/// A row for each alert and one to add the next, as far as the calendar's account allows. Until the user chooses,
/// and whenever all-day is switched, the item has the default alert for its kind.
class ZvCalendarItemAlarmEditItem final : public ZvCalendarItemEditItem {
public:
    void setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store) override;
    void refreshFromCalendarItemAndStore() override;
    bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar) override;
    int numberOfSubitemsInSubsection(int subsection) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    void writePendingValue() override;

    using Alarms = std::vector<Ref<ZvAlarm>>;

    void _setAlarms(Alarms alarms);
    void _applyDefaultAlarm();
    Alarms _defaultAlarms() const;

    Alarms _alarms;
    std::optional<bool> _lastSeenAllDay;
    /// Also true for an item that came with alarms.
    bool _userChangedAlarms = false;
};

} // namespace vesprane
