/*
 * Shows the day of one event as a timeline, kept to a popover's size on a tablet. loadView builds
 * the day view and makes this controller its data source, so the view gets its events from the
 * event's own store through dayViewEventsForStartDateEndDate. The toolbar is borrowed from a
 * details screen in the same navigation stack once the view has loaded. Each appearance reloads
 * the timeline and then brings the event into sight, in that order.
 */
#include "vesprane/details/invitations/ZvDayPreviewController.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/details/invitations/CalendarInvitationPopoverWrapperController.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kWidth = 320;

// A details screen may stand in the stack by itself or inside the invitation popover's wrapper, so
// both forms are tried. Null for any other screen.
Ref<ZvEventViewController> detailsOf(const Ref<ViewController>& screen)
{
    const auto wrapper = as<CalendarInvitationPopoverWrapperController>(screen);
    return wrapper ? wrapper->eventViewController() : as<ZvEventViewController>(screen);
}

} // namespace

void ZvDayPreviewController::loadView()
{
    constexpr float kInitialHeight = 640;
    // The same date gives both the title and the day shown. Without an event, today is shown under
    // the plain calendar title.
    const Date start = _event ? _event->startDate() : Date::now();
    setTitle(_event ? CalStringForDateAndDayOfWeek(start, true) : localized("CALENDAR", kGeneralTable));

    _dayView = make<ZvDayView>(Rect(0, 0, kWidth, kInitialHeight), interfaceOrientation(),
                               CalCalendar().componentsFromDate(kEraToDayUnits, start));
    _dayView->setCalendar(CalCalendar());
    _dayView->setTimeZone(CalCopyTimeZone());
    // The timeline is for looking only, so its occurrences cannot be selected.
    _dayView->setAllowsOccurrenceSelection(false);
    _dayView->setShouldEverShowTimeIndicators(true);
    _dayView->setDataSource(this);
    setView(_dayView);
}

void ZvDayPreviewController::viewDidLoad()
{
    const auto navigation = navigationController();
    if (!navigation)
        return;
    // The loop does not stop at the first match: with several details screens in the stack, the
    // items of the last one, nearest the top, remain.
    for (const auto& screen : navigation->viewControllers()) {
        if (const auto details = detailsOf(screen))
            setToolbarItems(details->toolbarItems());
    }
}

void ZvDayPreviewController::viewWillAppear(bool)
{
    // Layout and data come first, as scrolling to the event needs a view that has its size and its
    // occurrences.
    view()->layoutIfNeeded();
    _dayView->reloadData();
    if (!_event)
        return;
    // An all-day event has no hour to scroll to, but it is still brought to the front.
    if (!_event->isAllDay())
        _dayView->scrollToEventAnimated(_event, false);
    _dayView->bringEventToFront(_event);
}

void ZvDayPreviewController::willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double)
{
    if (_dayView)
        _dayView->setOrientation(orientation);
}

Size ZvDayPreviewController::preferredContentSize()
{
    constexpr float kTallestPopover = 600;
    const Size size = view()->sizeThatFits({kUnlimited, kUnlimited});
    // On a tablet the width is fixed and the height capped: a fitting height of 900 becomes 600,
    // while 450 stays. Elsewhere the fitting size is passed on unchanged.
    return isTablet() ? Size{kWidth, std::min(size.height, kTallestPopover)} : size;
}

Ref<CalendarOccurrencesCollection> ZvDayPreviewController::dayViewEventsForStartDateEndDate(const Ref<ZvDayView>&,
                                                                                            const ZvCalendarDate& start,
                                                                                            const ZvCalendarDate& end)
{
    return _eventsForStartDateEndDate(start.date(), end.date());
}

Ref<CalendarOccurrencesCollection> ZvDayPreviewController::_eventsForStartDateEndDate(Date start, Date end) const
{
    // The store is reached through the event, so without an event, or for one without a store, the
    // answer is null and not an empty collection.
    const auto store = _event ? _event->eventStore() : nullptr;
    if (!store)
        return nullptr;
    auto events = store->eventsMatchingPredicate(
        store->predicateForEventsWithStartDateEndDateCalendars(start, end, std::nullopt));
    // Keeps what overlaps the range, whose end is exclusive. For Monday 00:00 to Tuesday 00:00, an
    // event from Sunday 23:00 to Monday 01:00 stays, while one that ends at Monday 00:00 or starts
    // at Tuesday 00:00 goes. An event of no length at Monday 00:00 stays, because it does not
    // start before the range.
    std::erase_if(events, [&](const Ref<ZvEvent>& event) {
        return event->startDate() >= end || (event->startDate() < start && event->endDate() <= start);
    });
    return make<CalendarOccurrencesCollection>(std::move(events));
}

} // namespace vesprane
