/*
 * Hosts the reminder editor as a child controller and shares one date picker among its date rows.
 * The editor reports back here as to its delegate: the end of editing is passed on to the host, a
 * new height may enlarge the popover, and rows borrow and return the picker. Borrowing has no
 * effect until loadView() has made the picker. Meanwhile the event store is observed, so that a
 * reminder deleted elsewhere ends the editing too.
 */
#include "vesprane/reminders/ZvReminderViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/AssistantContext.h"
#include "vesprane/editor/EditorStyle.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kMinuteInterval = 5;
/// The row that borrows the picker, and this screen.
constexpr std::size_t kTargetsOfALentPicker = 2;

} // namespace

ZvReminderViewController::ZvReminderViewController() : _editor(make<ZvReminderEditor>())
{
    _editor->setEditorDelegate(this);
    _editor->setReminderEditorDelegate(this);
    setTitle(_editor->title());
    addChildViewController(_editor);
    _editor->setCanHideDoneAndCancelButtons(isTablet());
}

ZvReminderViewController::~ZvReminderViewController()
{
    _stopObservingStore();
    _assistantRegistration.cancel();
}

void ZvReminderViewController::setEventStore(const Ref<ZvEventStore>& store)
{
    // The old observation ends first, so changes of the former store no longer reach this screen.
    // The new one follows the store that the editor now holds; with none, nothing is observed.
    _stopObservingStore();
    _editor->setStore(store);
    if (const auto& observed = _editor->store()) {
        _storeObservation = NotificationCenter::defaultCenter().addObserver(
            ZvEventStoreChangedNotification, observed, weakly(this, &ZvReminderViewController::_eventStoreChanged));
    }
}

void ZvReminderViewController::_eventStoreChanged()
{
    // Without a reminder there is nothing that could have been deleted.
    const auto shown = reminder();
    // A reminder that no longer has an event store is taken as deleted.
    if (shown && !shown->eventStore())
        _editor->completeWithActionAnimated(EditorAction::Deleted, false);
}

// The view

void ZvReminderViewController::loadView()
{
    const auto navigation = navigationController();
    const Rect frame = navigation ? navigation->view()->bounds() : Rect();
    _pickerTableView = make<ZvPickerTableView>(frame, _editor);
    // Hidden until a date row borrows the picker.
    _pickerTableView->setShowsDatePicker(false);
    stylePickerTableView(_pickerTableView, styleProvider());
    const auto& picker = _pickerTableView->datePicker();
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    picker->setMinuteInterval(kMinuteInterval);
    _pickerTableView->setDelegate(this);
    setView(_pickerTableView);
}

void ZvReminderViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Held only from here to viewWillDisappear(), so the assistant asks this screen for context
    // just while it is in front.
    _assistantRegistration = registerAssistantContextProvider(this);
}

void ZvReminderViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (const auto host = delegate())
        host->reminderViewControllerAppeared(this);
}

void ZvReminderViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    _assistantRegistration.cancel();
}

void ZvReminderViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (const auto host = delegate())
        host->reminderViewControllerDisappeared(this);
}

Size ZvReminderViewController::preferredContentSize()
{
    Size size = _editor->preferredContentSize();
    // The larger height wins and the width stays the editor's: a form of 300 with a picker and
    // table of 400 gives 400, a form of 500 stays at 500.
    if (_shouldShowDatePicker && _pickerTableView)
        size.height = std::max(size.height, _pickerTableView->heightWithDatePickerAndTableHeight(_minimumTableHeight));
    return size;
}

void ZvReminderViewController::viewSizeChangedAnimated(bool animated)
{
    // The loaded test comes before view() is asked for its frame.
    if (isTablet() && isInPopover() && isViewLoaded()) {
        const Size preferred = preferredContentSize();
        const Rect frame = view()->frame();
        // It only grows here.
        if (frame.width <= preferred.width && frame.height <= preferred.height)
            view()->setFrame({frame.origin(), preferred});
    }
    if (const auto host = delegate())
        host->viewSizeChangedAnimated(animated);
}

// Ending

void ZvReminderViewController::editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>&, EditorAction action)
{
    // Keeps this screen alive through the callbacks: the host may let go of it when it hears the
    // end, and the observation is still to be stopped afterwards.
    const Ref<ZvReminderViewController> self(this);
    if (const auto host = delegate()) {
        switch (action) {
        case EditorAction::Cancelled: host->reminderViewControllerCanceled(self); break;
        case EditorAction::Saved: host->reminderViewControllerSaved(self); break;
        case EditorAction::Deleted: host->reminderViewControllerDeleted(self); break;
        }
    }
    // Once editing has ended, a later store change must not report a deletion as well.
    _stopObservingStore();
}

Ref<View> ZvReminderViewController::viewForActionSheet()
{
    const auto host = delegate();
    return host ? host->viewForActionSheet() : nullptr;
}

// The shared date picker

bool ZvReminderViewController::_datePickerIsLent() const
{
    return _pickerTableView && _pickerTableView->datePicker()->allTargets().size() == kTargetsOfALentPicker;
}

void ZvReminderViewController::willBeginDatePickingWithDateTargetActionAnimatedMinimumTableHeight(
    Date date, const Ref<ZvCalendarItemEditItem>& target, const DatePickingAction& action, bool animated,
    float minimumTableHeight)
{
    if (!_pickerTableView)
        return;
    // Kept for preferredContentSize(), which needs it as long as the picker shows.
    _minimumTableHeight = minimumTableHeight;
    const auto& picker = _pickerTableView->datePicker();
    // Set before the targets are added, so this row does not hear its own starting date as a
    // change.
    picker->setDate(date);
    picker->addTargetActionForControlEvents(
        target.get(), [action](const Ref<Control>& sender) { action(as<DatePicker>(sender)); },
        ControlEvent::ValueChanged);
    picker->addTargetActionForControlEvents(this, &ZvReminderViewController::editItemChanged,
                                            ControlEvent::ValueChanged);
    _datePickerTarget = target;
    _datePickerAction = action;

    // Tested only now that both targets are on the picker: the row and this screen make 2.
    if (_datePickerIsLent()) {
        // The flag goes first because the resizing reads it through preferredContentSize(); the
        // room is then there before the picker appears.
        _shouldShowDatePicker = true;
        viewSizeChangedAnimated(animated);
        _pickerTableView->setShowsDatePickerAnimated(true, animated);
    }
}

void ZvReminderViewController::didEndDatePickingWithTargetAnimated(const Ref<ZvCalendarItemEditItem>& target,
                                                                   bool animated)
{
    if (!_pickerTableView)
        return;
    // Must be tested before the targets are removed below; afterwards the count would have fallen
    // and the picker would stay open.
    if (_datePickerIsLent()) {
        _pickerTableView->setShowsDatePickerAnimated(false, animated);
        _shouldShowDatePicker = false;
    }
    const auto& picker = _pickerTableView->datePicker();
    picker->removeTargetForControlEvents(target.get(), ControlEvent::ValueChanged);
    picker->removeTargetForControlEvents(this, ControlEvent::ValueChanged);
}

void ZvReminderViewController::pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>& view)
{
    // This change arrives through the table view's delegate, so the action kept from the last
    // borrowing is called by hand. Before any borrowing there is none to call.
    if (_datePickerTarget && _datePickerAction)
        _datePickerAction(view->datePicker());
}

void ZvReminderViewController::editItemChanged()
{
    NotificationCenter::defaultCenter().post(ZvReminderEditorChangedNotification, this);
}

// The voice assistant

std::vector<Value> ZvReminderViewController::getCurrentContext()
{
    const auto shown = reminder();
    const auto convert = VynReminderFromZvReminder();
    // The converter can be absent just as the reminder can; in either case the context is built
    // from null.
    return assistantContextOf(shown && convert ? convert(shown) : nullptr);
}

} // namespace vesprane
