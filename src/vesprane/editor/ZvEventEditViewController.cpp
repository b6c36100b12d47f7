/*
 * Wraps an event editor in a navigation controller and keeps event, store and editor in step. A
 * new event or store is checked against the other, kept, and passed to the editor; a store that
 * comes without an event brings a new one. The editor calls back to have gaps in the event filled
 * before editing, and to announce the outcome, which goes to the host and then out as a
 * notification. A watch on the store ends the editing if a stored event is deleted meanwhile.
 */
#include "vesprane/editor/ZvEventEditViewController.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/Bars.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/Today.h"

#include <stdexcept>

namespace vesprane {

namespace {

void requireSameStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    // A mismatch needs two known stores: a missing event, a missing store or an event without a
    // store passes.
    const auto ownStore = event ? event->eventStore() : nullptr;
    if (store && ownStore && ownStore != store)
        throw std::invalid_argument("Event does not belong to eventStore");
}

const char* notificationNameFor(EditorAction action)
{
    switch (action) {
    case EditorAction::Saved: return ZvEventEditViewControllerDidSaveNotification;
    case EditorAction::Deleted: return ZvEventEditViewControllerDidDeleteNotification;
    default: return ZvEventEditViewControllerDidCancelNotification;
    }
}

} // namespace

ZvEventEditViewController::ZvEventEditViewController(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    setModalInPopover(true);
    // The editor comes first because both setters pass their value on to it. The event comes
    // before the store, since `setEventStore` makes a new event when it finds none.
    setEditor(make<ZvEventEditor>());
    setEvent(event);
    setEventStore(store);
}

void ZvEventEditViewController::setEditor(const Ref<ZvEventEditor>& editor)
{
    require(editor != nullptr, "The edit screen needs an editor");
    _editor = editor;
    _editor->setEditorDelegate(this);
    _editor->setStore(_eventStore);
    _editor->setEvent(_event);
    setViewControllers({_editor});
}

void ZvEventEditViewController::setEvent(const Ref<ZvEvent>& event)
{
    if (event == _event)
        return;
    requireSameStore(event, _eventStore);
    _event = event;
    _eventIdentifier = event ? event->eventIdentifier() : std::nullopt;
    _editor->setEvent(event);
}

void ZvEventEditViewController::setEventStore(const Ref<ZvEventStore>& store)
{
    if (store == _eventStore)
        return;
    requireSameStore(_event, store);
    _eventStore = store;
    _editor->setStore(store);
    // Dropped even when the new store is null, so that changes in the old one no longer reach
    // `_storeChanged`.
    _storeObservation.cancel();
    if (!store)
        return;

    _storeObservation = NotificationCenter::defaultCenter().addObserver(
        ZvEventStoreChangedNotification, store, weakly(this, &ZvEventEditViewController::_storeChanged));
    // Comes after `_eventStore` is set, because `setEvent` compares the new event's store with it.
    if (!_event)
        setEvent(ZvEvent::eventWithEventStore(store));
}

void ZvEventEditViewController::setDefaultDatesForEvent(const Ref<ZvEvent>& event)
{
    const auto [start, end] = CalGetDefaultStartAndEndTimeForDate(CalNowDate());
    event->setStartDate(start);
    event->setEndDate(end);
}

void ZvEventEditViewController::viewDidLoad()
{
    view()->setTintColor(CalendarAppTintColor());
}

void ZvEventEditViewController::presentViewControllerWithTransitionCompletion(const Ref<ViewController>& controller,
                                                                              ModalTransition, Completion completion)
{
    NavigationController::presentViewControllerWithTransitionCompletion(controller, _modalTransition,
                                                                        std::move(completion));
}

Size ZvEventEditViewController::preferredContentSize()
{
    const Size form = _editor->preferredContentSize();
    return {form.width, form.height + standardBarHeight()};
}

void ZvEventEditViewController::editorPrepareCalendarItemForEdit(const Ref<ZvCalendarItemEditor>&,
                                                                 const Ref<ZvCalendarItem>& item)
{
    const auto event = as<ZvEvent>(item);
    // A calendar already chosen stays. Otherwise the host's choice wins, and the store's default
    // fills in when there is no host or it gives null.
    if (!event->calendar() && _eventStore) {
        const auto host = editViewDelegate();
        const auto preferred = host ? host->eventEditViewControllerDefaultCalendarForNewEvents(this) : nullptr;
        event->setCalendar(preferred ? preferred : _eventStore->defaultCalendarForNewEvents());
    }
    if (!event->hasStartDate())
        setDefaultDatesForEvent(event);
}

void ZvEventEditViewController::editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>&, EditorAction action)
{
    // The host usually releases the screen when it hears the outcome.
    const Ref<ZvEventEditViewController> self(this);
    // Held here because the host may give the screen another event while it handles the outcome;
    // the notification still carries the edited one.
    const auto event = _event;

    // Stopped before anyone hears the outcome, so that a later change in the store cannot complete
    // the same editing again as `Deleted`.
    _storeObservation.cancel();
    if (const auto host = editViewDelegate())
        host->eventEditViewControllerDidCompleteWithAction(self, action);
    NotificationCenter::defaultCenter().post(notificationNameFor(action), event,
                                             {{ZvEventEditViewControllerKey, self}});
}

void ZvEventEditViewController::editorDidChangeHeightAnimated(const Ref<ZvCalendarItemEditor>&, bool)
{
    if (const auto popover = popoverController())
        popover->setNeedsResize();
}

void ZvEventEditViewController::_storeChanged()
{
    // Without access no event can be found, which does not make this one deleted.
    const bool canRead =
        ZvEventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized;
    // A stored event that has lost its store is taken as deleted. An event without an identifier
    // is not judged, and a present identifier also means that `_event` is not null.
    if (canRead && _eventIdentifier && !_event->eventStore())
        _editor->completeWithActionAnimated(EditorAction::Deleted, false);
}

} // namespace vesprane
