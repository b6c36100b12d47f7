#pragma once

#include "vesprane/editor/ZvEventEditItem.h"

namespace vesprane {

/// The row that says how an event shows in its owner's free/busy time.
class ZvEventAvailabilityEditItem final : public ZvEventEditItem {
public:
    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    void refreshFromCalendarItemAndStore() override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    void writePendingValue() override;
    /// False when the event already shows so.
    bool _writeAvailability();

    Availability _availability = Availability::Busy;
};

} // namespace vesprane
