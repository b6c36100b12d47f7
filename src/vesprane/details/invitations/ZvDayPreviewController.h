#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"
#include "vesprane/timeline/ZvDayView.h"

namespace vesprane {

/// The timeline of the day on which an event starts, with the answer buttons of the details beneath it in the stack.
class ZvDayPreviewController : public ViewController,
                               public ZvDayViewDataSource,
                               public ZvEditItemViewControllerProtocol {
public:
    /// Without an event the screen shows today, empty.
    explicit ZvDayPreviewController(const Ref<ZvEvent>& event) : _event(event) {}

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double duration) override;
    Size preferredContentSize() override;

    Ref<CalendarOccurrencesCollection> dayViewEventsForStartDateEndDate(const Ref<ZvDayView>& dayView,
                                                                        const ZvCalendarDate& start,
                                                                        const ZvCalendarDate& end) override;

private:
    Ref<CalendarOccurrencesCollection> _eventsForStartDateEndDate(Date start, Date end) const;

    Ref<ZvDayView> _dayView;
    const Ref<ZvEvent> _event;
};

} // namespace vesprane
