#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/foundation/dates/DateComponents.h"
#include "vesprane/model/CalendarOccurrencesCollection.h"

namespace vesprane {

class ZvDayViewController;

/// Gives a pager the occurrences of its days.
class ZvDayViewControllerDataSource {
public:
    /// From one day's first second to its last; null is no occurrences.
    virtual Ref<CalendarOccurrencesCollection>
    dayViewControllerEventsForStartDateEndDate(const Ref<ZvDayViewController>&, Date start, Date end) = 0;

protected:
    ~ZvDayViewControllerDataSource() = default;
};

/// The host of a pager.
class ZvDayViewControllerDelegate {
public:
    using Pager = Ref<ZvDayViewController>;

    // Taps and drags

    /// Nothing can be created or dragged until the host allows it here.
    virtual bool dayViewControllerShouldAllowLongPress(const Pager&) { return false; }
    /// An unsaved event, with its calendar and the title to show while it is dragged. The drag gives it its dates.
    virtual Ref<ZvEvent> dayViewControllerCreateEventAtDateAllDay(const Pager&, Date day, bool allDay) = 0;
    /// A new event has been put down, and is still unsaved.
    virtual void dayViewControllerBeginEditingOccurrence(const Pager&, const Ref<ZvEvent>&) = 0;
    /// Null only with `notifyWhenTapOtherEventDuringDragging`.
    virtual void dayViewControllerDidSelectEvent(const Pager&, const Ref<ZvEvent>&) {}
    virtual void dayViewControllerDidTapEmptySpace(const Pager&) {}
    /// After true, the host is handed the dragged event and the pager does not save it.
    virtual bool delegateWantsToHandleDayViewControllerGestureCommittingOccurrence(const Pager&, const Ref<ZvEvent>&)
    {
        return false;
    }
    /// Answers whether it took the event; if not, the pager saves it after all.
    virtual bool dayViewControllerHandleGestureCommittingOccurrence(const Pager&, const Ref<ZvEvent>&) { return false; }

    // Data

    /// The data source should show the event as it is now, or no more, ahead of the store's own notification.
    virtual void dayViewControllerAwaitsRefreshingOccurrence(const Pager&, const Ref<ZvEvent>&) {}
    virtual void dayViewControllerAwaitsDeletingOccurrence(const Pager&, const Ref<ZvEvent>&) {}
    virtual void dayViewControllerDidReloadData(const Pager&) {}
    virtual void dayViewControllerDidChangeDisplayedOccurrences(const Pager&) {}

    // Paging

    virtual bool dayviewControllerShouldAllowSwipeToChangeDays(const Pager&) { return true; }
    /// The same date may be reported more than once.
    virtual void dayViewControllerDidChangeDisplayDate(const Pager&, const DateComponents&) {}
    /// The finger has lifted, and the pager will come to rest on that day.
    virtual void dayViewControllerDidStartDeceleratingTargettingDate(const Pager&, const DateComponents&) {}
    virtual void dayViewControllerDidBeginScrolling(const Pager&) {}
    /// The offset is in pages from that day, positive toward the next.
    virtual void dayViewControllerDidScrollToDateNormalizedOffset(const Pager&, Date /*day*/, float /*offset*/) {}
    virtual void dayViewControllerDidEndScrolling(const Pager&) {}

protected:
    ~ZvDayViewControllerDelegate() = default;
};

} // namespace vesprane
