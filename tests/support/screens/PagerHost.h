/*
 * Stands between a `CalendarModel` and a day pager as the pager's data source and delegate. The
 * pager asks it for occurrences, which come from the model; when the model announces a changed
 * range, the host has the pager reload just that range. Delegate calls are written to public
 * fields for a test to read, and the `allows` and `saves` flags, which a test may set beforehand,
 * decide what the pager is answered.
 */
#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/interaction/ZvDayViewController.h"
#include "vesprane/model/CalendarModel.h"

namespace vesprane {

/// An application that feeds a day pager from a model of the user's store, and notes what it is told.
class PagerHost final : public Object, public ZvDayViewControllerDataSource, public ZvDayViewControllerDelegate {
public:
    PagerHost()
    {
        // Takes the calendars the store has at this moment, before the pager can ask for events;
        // this call does not cover one added later.
        model->setSelectedCalendars(model->eventStore()->calendarsForEntityType(EntityType::Event));
        pager->setDataSource(this);
        pager->setDelegate(this);
        _observation = NotificationCenter::defaultCenter().addObserver(
            CalendarModelDisplayedOccurrencesChangedNotification, model, [this](const Notification& change) {
                // The notification has to carry both dates, as each is dereferenced without a
                // check.
                pager->reloadDataBetweenStartEnd(
                    *change.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeStartKey),
                    *change.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeEndKey));
            });
    }

    const Ref<CalendarModel> model = make<CalendarModel>();
    const Ref<ZvDayViewController> pager = make<ZvDayViewController>();

    bool allowsLongPress = true;
    bool allowsSwipe = true;
    // Whether the host claims the saving of an event that a gesture changed.
    bool savesDragsItself = false;

    Ref<ZvEvent> selected;
    Ref<ZvEvent> edited;
    Ref<ZvEvent> handled;
    bool isScrolling = false;
    /// Days of the month.
    int reportedDay = 0;
    int targetedDay = 0;
    // Counts every report, so that a second one for the same day can be told from none.
    int reportCount = 0;

private:
    Ref<CalendarOccurrencesCollection> dayViewControllerEventsForStartDateEndDate(const Pager&, Date start,
                                                                                  Date end) override
    {
        // The last two arguments ask for no sorting beforehand and for a wait until the events are
        // loaded.
        return model->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, false, true);
    }

    void dayViewControllerAwaitsRefreshingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        model->addOccurrenceAwaitingRefresh(event);
    }

    Ref<ZvEvent> dayViewControllerCreateEventAtDateAllDay(const Pager&, Date, bool) override
    {
        // The event gets only its calendar here: the date and the all-day flag are ignored, and
        // nothing is saved.
        const auto event = ZvEvent::eventWithEventStore(model->eventStore());
        event->setCalendar(model->defaultCalendarForNewEvents());
        return event;
    }

    bool dayViewControllerShouldAllowLongPress(const Pager&) override { return allowsLongPress; }
    bool dayviewControllerShouldAllowSwipeToChangeDays(const Pager&) override { return allowsSwipe; }
    void dayViewControllerBeginEditingOccurrence(const Pager&, const Ref<ZvEvent>& event) override { edited = event; }
    void dayViewControllerDidSelectEvent(const Pager&, const Ref<ZvEvent>& event) override { selected = event; }
    void dayViewControllerDidBeginScrolling(const Pager&) override { isScrolling = true; }
    void dayViewControllerDidEndScrolling(const Pager&) override { isScrolling = false; }

    bool delegateWantsToHandleDayViewControllerGestureCommittingOccurrence(const Pager&, const Ref<ZvEvent>&) override
    {
        return savesDragsItself;
    }

    bool dayViewControllerHandleGestureCommittingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        // Only notes the event and reports it as handled; the store is not touched.
        handled = event;
        return true;
    }

    void dayViewControllerDidChangeDisplayDate(const Pager&, const DateComponents& date) override
    {
        reportedDay = date.day;
        ++reportCount;
    }

    void dayViewControllerDidStartDeceleratingTargettingDate(const Pager&, const DateComponents& date) override
    {
        targetedDay = date.day;
    }

    // Declared last and so destroyed first, before the pager that its callback reaches through
    // `this`.
    Subscription _observation;
};

} // namespace vesprane
