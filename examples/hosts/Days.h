#include <platform/foundation/NotificationCenter.h>
#include <platform/tallix/Tallix.h>
#include <platform/toolkit/navigation/NavigationController.h>
#include <vesprane/details/ZvEventViewController.h>
#include <vesprane/editor/ZvEventEditViewController.h>
#include <vesprane/interaction/ZvDayViewController.h>
#include <vesprane/model/CalendarModel.h>

using namespace vesprane;

// It belongs on a NavigationController, where a tapped event's details are pushed.
class Days final : public ZvDayViewController,
                   public ZvDayViewControllerDataSource,
                   public ZvDayViewControllerDelegate,
                   public ZvEventEditViewDelegate {
public:
    Days()
    {
        _model->setSelectedCalendars(_model->eventStore()->calendarsForEntityType(EntityType::Event));
        _reloads = NotificationCenter::defaultCenter().addObserver(
            CalendarModelDisplayedOccurrencesChangedNotification, _model, weakly(this, [this](const Notification& n) {
                reloadDataBetweenStartEnd(*n.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeStartKey),
                                          *n.get<Date>(CalendarModelDisplayedOccurrencesChangedRangeEndKey));
            }));
        setDataSource(this);
        setDelegate(this);
    }

    // For the model's settings, such as setDesiredPaddingDays.
    const Ref<CalendarModel>& model() const { return _model; }

    Ref<CalendarOccurrencesCollection> dayViewControllerEventsForStartDateEndDate(const Pager&, Date start,
                                                                                  Date end) override
    {
        return _model->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, false, true);
    }
    void dayViewControllerDidSelectEvent(const Pager&, const Ref<ZvEvent>& event) override
    {
        // Without a delegate the details go back by themselves, also once their event has been deleted.
        navigationController()->pushViewControllerAnimated(make<ZvEventViewController>(event), true);
    }
    bool dayViewControllerShouldAllowLongPress(const Pager&) override { return true; }
    Ref<ZvEvent> dayViewControllerCreateEventAtDateAllDay(const Pager&, Date, bool) override
    {
        const auto event = ZvEvent::eventWithEventStore(_model->eventStore());
        event->setCalendar(_model->defaultCalendarForNewEvents());
        return event;
    }
    void dayViewControllerBeginEditingOccurrence(const Pager&, const Ref<ZvEvent>& event) override
    {
        // A new event from a long press arrives here unsaved and with an empty title: open the editor on it.
        const auto editor = make<ZvEventEditViewController>(event, _model->eventStore());
        editor->setEditViewDelegate(this);
        // A sheet on a tablet; on a phone it covers the screen. It has its own bar: present it, never push or wrap it.
        editor->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        presentViewControllerAnimatedCompletion(editor, true);
    }
    // The editor never closes itself. The pager lets go of the new event's box once it hears how the editor ended.
    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& editor,
                                                      EditorAction action) override
    {
        switch (action) {
        case EditorAction::Saved: editorDidSaveEvent(editor->event()); break;
        case EditorAction::Deleted: editorDidDeleteEvent(editor->event()); break;
        case EditorAction::Cancelled: editorDidCancelEditingEvent(editor->event()); break;
        }
        dismissViewControllerAnimatedCompletion(true);
    }

private:
    const Ref<CalendarModel> _model = make<CalendarModel>();
    Subscription _reloads;
};
