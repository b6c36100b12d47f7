/*
 * Runs a day pager on a calendar model. The screen is its own data source and delegate, and also
 * the delegate of the editors and event details that it opens. The pager asks for occurrences by
 * date range; the model's notifications come back as partial or full reloads. Editor results are
 * passed on to the pager before the editor closes, and details go into a popover or onto the
 * navigation stack depending on the device.
 */
#include "demo/screens/DayScreen.h"

#include "demo/Choices.h"
#include "demo/DemoHost.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/details/ZvEventViewController.h"
#include "vesprane/interaction/ZvDayViewController.h"
#include "vesprane/model/CalendarModel.h"

namespace demo {
namespace {

constexpr std::uint32_t kPreloadedDays = 7;
constexpr std::uint32_t kCachedDays = 30;
constexpr float kPhoneGutterWidth = 8;

/// All that an application does for a pager: it feeds it from the model and opens the screens that it asks for.
class DayScreen final : public ZvDayViewController,
                        public ZvDayViewControllerDataSource,
                        public ZvDayViewControllerDelegate,
                        public ZvEventEditViewDelegate,
                        public ZvEventViewDelegate {
public:
    DayScreen()
    {
        // The subscription is kept with the others so that it lasts as long as the screen.
        _observations.push_back(selectShownCalendars(_model));
        _model->setDesiredPaddingDays(kPreloadedDays);
        _model->setMaxCachedDays(kCachedDays);
        _observe(CalendarModelDisplayedOccurrencesChangedNotification, &DayScreen::_occurrencesChanged);
        _observe(CalendarModelSignificantTimeChangeNotification, &DayScreen::_timeChanged);
        _observe(CalendarModelTimeZoneChangedNotification, &DayScreen::_timeChanged);

        setDataSource(this);
        setDelegate(this);
        setAlwaysAnimate(true);
        setAnimateAllDayAreaHeight(true);
        // Tablets get no gutter between pages, phones get 8 units.
        setGutterWidth(isTablet() ? 0 : kPhoneGutterWidth);
        // The delegate methods below report later changes of day, so the first title is set by
        // hand.
        _showTitle(displayDate());
        navigationItem()->setBackButtonTitle("Day");
        navigationItem()->setRightBarButtonItem(
            make<BarButtonItem>("Today", BarButtonItemStyle::Plain, weakly(this, &DayScreen::_goToToday)));
    }

    /// A popover keeps itself in the window; the details that the pager showed go with it.
    ~DayScreen() override
    {
        if (_popover)
            _popover->dismissPopoverAnimated(false);
    }

private:
    Ref<CalendarOccurrencesCollection> dayViewControllerEventsForStartDateEndDate(const Pager&, Date start,
                                                                                  Date end) override
    {
        // Passes false for presorted and true for waiting, so the pager's query covers days that
        // are still loading.
        return _model->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, false, true);
    }

    void dayViewControllerAwaitsRefreshingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        // The model has to know of the pending occurrence before the reload, which makes the pager
        // query it again.
        _model->addOccurrenceAwaitingRefresh(event);
        reloadData();
    }

    void dayViewControllerAwaitsDeletingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        _model->addOccurrenceAwaitingDeletion(event);
    }

    void dayViewControllerDidChangeDisplayDate(const Pager&, const DateComponents& date) override { _showTitle(date); }
    void dayViewControllerDidScrollToDateNormalizedOffset(const Pager&, Date, float) override
    {
        _showTitle(displayDate());
    }
    void dayViewControllerDidStartDeceleratingTargettingDate(const Pager&, const DateComponents& date) override
    {
        _showTitle(date);
    }

    bool dayViewControllerShouldAllowLongPress(const Pager&) override { return true; }

    Ref<ZvEvent> dayViewControllerCreateEventAtDateAllDay(const Pager&, Date, bool) override
    {
        // Supplies an event with a store and the default calendar. The date and the all-day flag
        // that the pager passes are not applied here.
        const auto event = ZvEvent::eventWithEventStore(_model->eventStore());
        event->setCalendar(_model->defaultCalendarForNewEvents());
        return event;
    }

    void dayViewControllerBeginEditingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        const auto editor = make<ZvEventEditViewController>(event, _model->eventStore());
        editor->setEditViewDelegate(this);
        editor->setShowsTimeZone(offersTimeZone());
        editor->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        presentViewControllerAnimatedCompletion(editor, true);
    }

    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& editor,
                                                      EditorAction action) override
    {
        // Tells the pager through its inherited methods how editing ended. This comes before the
        // dismissal, while the editor and its event are still on screen.
        switch (action) {
        case EditorAction::Saved: editorDidSaveEvent(editor->event()); break;
        case EditorAction::Deleted: editorDidDeleteEvent(editor->event()); break;
        case EditorAction::Cancelled: editorDidCancelEditingEvent(editor->event()); break;
        }
        dismissViewControllerAnimatedCompletion(true);
    }

    void dayViewControllerDidSelectEvent(const Pager&, const Ref<ZvEvent>& event) override
    {
        const auto details = make<ZvEventViewController>(event);
        details->setDelegate(this);
        details->setShowsTimeZone(offersTimeZone());
        const auto box = occurrenceViewForEvent(event);
        // A popover needs a box to point at. On a phone, or when the pager has no view for the
        // event, the details are pushed instead.
        if (!isTablet() || !box) {
            navigationController()->pushViewControllerAnimated(details, true);
            return;
        }
        // Kept in a member because closing the popover later, from the delegate method or the
        // destructor, needs it.
        _popover = make<PopoverController>(make<NavigationController>(details));
        // The box is converted to this view's coordinates and cut to the visible part. A box from
        // y = -40 to 60 in a view that starts at 0 gives an anchor from 0 to 60.
        const Rect inSight = view()->convertRectFromView(box->bounds(), box).intersection(view()->bounds());
        _popover->presentPopoverFromRectInViewAnimated(inSight, view(), true);
    }

    void eventViewControllerDidCompleteWithAction(const Ref<ZvEventViewController>& details, EventViewAction) override
    {
        // Undoes whichever way dayVisible details were opened: a popover is dismissed, a pushed
        // screen is popped.
        if (details->isInPopover())
            _popover->dismissPopoverAnimated(true);
        else
            navigationController()->popViewControllerAnimated(true);
    }

    void _observe(const char* name, void (DayScreen::*action)(const Notification&))
    {
        // Passing the model as the sender leaves out notifications that other models post under
        // the same name.
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(name, _model, weakly(this, action)));
    }

    void _occurrencesChanged(const Notification& notification)
    {
        // The notification must carry both ends of the range as dates, since they are dereferenced
        // directly. Days outside the range are not reloaded.
        reloadDataBetweenStartEnd(*notification.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeStartKey),
                                  *notification.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeEndKey));
    }

    void _timeChanged(const Notification&)
    {
        // Handles both a significant time change and a new time zone. The zone is set first so
        // that the steps after it already work in it.
        setTimeZone(CalCalendar().timeZone());
        significantTimeChangeOccurred();
        reloadData();
    }

    void _showTitle(const DateComponents& date)
    {
        // The components are turned into a date in the pager's own calendar, which follows the
        // zone set in _timeChanged().
        const Date day = calendar().dateFromComponents(date);
        // Tablets have room for the long form. On phones the flag is true for a day outside the
        // current year and false within it.
        setTitle(isTablet() ? CalLongDayStringForDate(day)
                            : CalStringForDateAndDayOfWeek(day, !CalQoDateIsThisYear(day)));
    }

    void _goToToday()
    {
        // The scroll to the current time is requested just when today is already displayed; coming
        // from another day, the page changes without it.
        if (displayDate() == CalTodayComponents())
            scrollToNow(true);
        setDisplayDate(CalTodayComponents());
    }

    // Members are destroyed in reverse order, so the subscriptions go first and the model that
    // they observe goes last.
    const Ref<CalendarModel> _model = make<CalendarModel>();
    Ref<PopoverController> _popover;
    std::vector<Subscription> _observations;
};

} // namespace

void openDay(DemoHost& host)
{
    host.showInNavigation(make<DayScreen>(), ModalPresentationStyle::FullScreen);
}

} // namespace demo
