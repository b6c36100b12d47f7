/*
 * Runs the event details screen from building its table to leaving it, including navigation bar
 * buttons, the editor, notifications and popover size. Appearing starts the observers and
 * disappearing drops them, so a later appearance queues a catch-up pass through _storeChanged.
 * Editing, deletion and saving end in completeWithAction, which closes the editor first and then
 * tells the delegate, or calls leave when there is none. _editor, _openQuestion and
 * _accessDeniedView double as state: being non-null is what tells other methods that an editor, a
 * question or the overlay is present. _hasAppeared decides whether leave may act at once or must
 * wait.
 */
#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"
#include "vesprane/core/AssistantContext.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/details/ZvEventViewController.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kPopoverWidth = 320;
// Applies to the editor's and the edited item's page as well as to the measured rows.
constexpr float kMinimumPopoverHeight = 160;

} // namespace

void ZvEventViewController::loadView()
{
    setView(make<View>(Application::shared().applicationFrame()));
    view()->setAutoresizingMask(Autoresizing::FlexibleSize);
    view()->setTintColor(CalendarAppTintColor());

    _tableView = make<TableView>(view()->bounds(), TableViewStyle::Plain);
    _tableView->setAutoresizingMask(Autoresizing::FlexibleSize);
    _tableView->setKeyboardDismissMode(KeyboardDismissMode::OnDrag);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    view()->addSubview(_tableView);
    _placeTable();
    // Comes after the table is added, so that the overlay, if access is missing, lies on top of
    // it.
    _updateAccessDeniedView();
}

void ZvEventViewController::viewDidLoad()
{
    // A title that the host has set before loading is kept.
    if (title().empty())
        setTitle(localized("EVENT_DETAILS", kInvitationsTable));
    // Has no effect until the answer buttons exist; _updateResponseVisibility calls it again once
    // it has installed them.
    _updateResponse();
    _updateNavBarAnimated(false);
    _updateFooterIfNeeded();
}

void ZvEventViewController::viewWillAppear(bool)
{
    constexpr float kStatusBarInset = 20;
    view();
    // The screen may have been turned while it was covered, so the layout is caught up here
    // without animation, and only when the orientation differs from the last one laid out.
    if (const auto orientation = Application::shared().statusBarOrientation(); orientation != _laidOutOrientation)
        willAnimateRotationToInterfaceOrientationDuration(orientation, 0);
    // Coming back from a page above must not take it again.
    if (!_hasTakenStatusBarInset && topInset() >= kStatusBarInset) {
        // An inset of 64 becomes 44. The flag is set only when something was taken, so an inset
        // below 20 leaves the chance open for a later appearance.
        setTopInset(topInset() - kStatusBarInset);
        _hasTakenStatusBarInset = true;
    }
    _scrollToChosenSection();

    // Cancelled before the new registration, because the screen can reappear without
    // viewDidDisappear having run, and there should be one registration at a time.
    _assistantRegistration.cancel();
    _assistantRegistration = registerAssistantContextProvider(this);
    _startObserving();

    tintBarsWhileShown(*this);
    if (const auto navigation = navigationController()) {
        if (isTablet())
            navigation->setNavigationBarHidden(_hideNavigationBar);
    }
    _updateResponseVisibility();
}

void ZvEventViewController::viewDidAppear(bool)
{
    // Must be set before leave runs below, which would otherwise postpone itself again.
    _hasAppeared = true;
    preferredContentSizeDidChange();
    if (std::exchange(_leavesOnceAppeared, false))
        leave();
}

void ZvEventViewController::viewWillDisappear(bool)
{
    _observationsWhileVisible.clear();
    // Undoes the hiding done in viewWillAppear, so that the next page on a tablet gets its bar
    // back, unless _leaveNavBarHidden asks for it to stay hidden.
    if (const auto navigation = navigationController(); navigation && isTablet() && !_leaveNavBarHidden)
        navigation->setNavigationBarHidden(false);
}

void ZvEventViewController::viewDidDisappear(bool)
{
    _assistantRegistration.cancel();
}

void ZvEventViewController::viewWillLayoutSubviews()
{
    _placeStatusButtons(interfaceOrientation());
}

void ZvEventViewController::willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double)
{
    _statusButtonsFontSize = 0;
    // Uses the orientation passed in, the one being turned to, rather than asking for the current
    // one.
    _placeStatusButtons(orientation);
    // The table measures its rows again by itself when its width changes.
    _laidOutOrientation = orientation;
}

void ZvEventViewController::_scrollToChosenSection()
{
    // Matches by tag, not by position: with tags 3, 5, 8 and a wanted tag of 5 the table scrolls
    // to section 1. A tag that no section carries falls back to section 0.
    const auto found = std::ranges::find(_sections, _scrollToSection, [](const auto& group) { return group->tag(); });
    const int section = found == _sections.end() ? 0 : static_cast<int>(found - _sections.begin());
    _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({section, 0}, TableViewScrollPosition::Top, false);
}

void ZvEventViewController::_startObserving()
{
    // Makes a repeated call harmless: without it each notification would be handled twice.
    _observationsWhileVisible.clear();
    const auto observe = [this](const char* name, auto action) {
        _observationsWhileVisible.push_back(
            NotificationCenter::defaultCenter().addObserver(name, weakly(this, action)));
    };
    observe(KeyboardWillShowNotification, &ZvEventViewController::_keyboardWillChange);
    observe(KeyboardWillHideNotification, &ZvEventViewController::_keyboardWillChange);
    observe(TextSizeDidChangeNotification, &ZvEventViewController::_remakeRows);
    observe(CalLocaleChangedNotification, &ZvEventViewController::_remakeRows);
    // Passes the IDs of the changed objects on, so that changes to other events do not reload this
    // screen.
    observe(ZvEventStoreChangedNotification, [this](const Notification& change) {
        _storeChanged(change.get<std::vector<ZvObjectID>>(ZvEventStoreChangedObjectIDsUserInfoKey));
    });

    // Anything may have changed while a page or the editor covered the screen.
    if (_hasAppeared)
        _observationsWhileVisible.push_back(RunLoop::main().after(0, weakly(this, [this] { _storeChanged(nullptr); })));
}

// A null list means that the changes are unknown, so the event is refreshed regardless; otherwise
// its own ID must be in the list.
void ZvEventViewController::_storeChanged(const std::vector<ZvObjectID>* changedObjects)
{
    _updateAccessDeniedView();
    // Without access the event cannot be read, which does not mean that it is gone.
    if (!_event || _accessDeniedView)
        return;
    // An event without a store has been deleted. This is tested before the list, since there is
    // nothing left to refresh, and completeWithAction turns the watch off so that the deletion is
    // reported once.
    if (_watchesForDeletion && !_event->eventStore()) {
        completeWithAction(EventViewAction::Deleted);
    } else if (!changedObjects || std::ranges::count(*changedObjects, _event->objectID()) > 0) {
        _event->refresh();
        _setNeedsReload();
    }
}

// Every status other than Authorized puts up the overlay, and an existing overlay is reused with a
// new message. _storeChanged reads _accessDeniedView to know whether the event can be read, so the
// pointer must be cleared whenever the overlay is removed.
void ZvEventViewController::_updateAccessDeniedView()
{
    const AuthorizationStatus status = ZvEventStore::authorizationStatusForEntityType(EntityType::Event);
    if (status == AuthorizationStatus::Authorized) {
        if (const auto overlay = std::exchange(_accessDeniedView, nullptr))
            overlay->removeFromSuperview();
        return;
    }
    if (!_accessDeniedView) {
        // Ends any typing first, as the field would be hidden under the overlay with the keyboard
        // still up.
        view()->endEditing();
        _accessDeniedView = make<AccessDeniedView>(view()->bounds());
        _accessDeniedView->setAutoresizingMask(Autoresizing::FlexibleSize);
        _accessDeniedView->setTitle(localized("ACCESS_DENIED_EVENTS", kGeneralTable));
        view()->addSubview(_accessDeniedView);
    }
    // The standard message tells how to allow access, which a restricted user cannot.
    _accessDeniedView->setMessage(status == AuthorizationStatus::Restricted ? " " : "");
}

// Serves both showing and hiding: the overlap with the table decides, not the notification's name.
// With a bottom inset of 49 and 260 points covered, 49 is remembered and 260 set; when the overlap
// is gone, 49 returns.
void ZvEventViewController::_keyboardWillChange(const Notification& notification)
{
    const Rect keyboard = _tableView->convertRectFromView(keyboardEndFrame(notification), nullptr);
    const Rect covered = keyboard.intersection(_tableView->bounds());
    // The other insets are the host's, and so is the bottom one once the keyboard has gone.
    EdgeInsets insets = _tableView->contentInset();
    if (covered.isEmpty()) {
        insets.bottom = _bottomInsetBeforeKeyboard.value_or(insets.bottom);
        _bottomInsetBeforeKeyboard.reset();
    } else {
        // Remembered only on the first overlap. A second notification, for a taller keyboard say,
        // would otherwise store the keyboard's own inset as the host's.
        if (!_bottomInsetBeforeKeyboard)
            _bottomInsetBeforeKeyboard = insets.bottom;
        insets.bottom = std::max(*_bottomInsetBeforeKeyboard, covered.height);
    }
    _tableView->setContentInset(insets);
}

std::vector<Value> ZvEventViewController::getCurrentContext()
{
    // Both the converter and the store can be null, the latter once the event is deleted; either
    // way a null event goes into the context.
    const auto convert = CreateOskEventFromZvEvent();
    const auto store = _event ? _event->eventStore() : nullptr;
    return assistantContextOf(convert && store ? convert(_event, store->timeZone()) : nullptr);
}

bool ZvEventViewController::_canEdit() const
{
    return _allowsEditing && _event && _event->isEditable() && _event->eventStore();
}

bool ZvEventViewController::shouldShowEditButtonInline()
{
    return isTablet() && _canEdit();
}

bool ZvEventViewController::_canDetachSingleOccurrence() const
{
    return _event && _event->canDetachSingleOccurrence();
}

// Also true for a pushed page whose back button is hidden or whose left side is taken, since the
// user then has no back button to leave by. The null and empty tests must precede front().
bool ZvEventViewController::_isAtRootOfNavigation()
{
    const auto navigation = navigationController();
    return navigationItem()->hidesBackButton() || navigationItem()->leftBarButtonItem() || !navigation ||
           navigation->viewControllers().empty() || navigation->viewControllers().front() == this;
}

void ZvEventViewController::_updateNavBarAnimated(bool animated)
{
    const auto bar = navigationItem();
    // Our own Edit button has to leave the left side first: _isAtRootOfNavigation takes any left
    // item as a sign of the root, so a leftover would give a wrong answer below.
    if (_editButton && bar->leftBarButtonItem() == _editButton)
        bar->setLeftBarButtonItemAnimated(nullptr, animated);

    // On a tablet the header carries the Edit button.
    _editButton = _canEdit() && !shouldShowEditButtonInline()
                      ? make<BarButtonItem>(BarButtonSystemItem::Edit, weakly(this, &ZvEventViewController::editEvent))
                      : nullptr;
    // Without Done, Edit goes on the right, and a null _editButton clears that side.
    if (!_showsDoneButton || !_isAtRootOfNavigation()) {
        bar->setRightBarButtonItemAnimated(_editButton, animated);
        return;
    }
    // Done takes the right side, so Edit moves left. When there is no Edit button the left side is
    // not touched, as the host may have put its own item there.
    if (_editButton)
        bar->setLeftBarButtonItemAnimated(_editButton, animated);
    bar->setRightBarButtonItemAnimated(make<BarButtonItem>(localized("DONE", kGeneralTable), BarButtonItemStyle::Done,
                                                           weakly(this, &ZvEventViewController::doneButtonPressed)),
                                       animated);
}

Ref<ViewController> ZvEventViewController::_presenterOfEditor()
{
    const auto navigation = navigationController();
    return navigation ? Ref<ViewController>(navigation) : Ref<ViewController>(this);
}

void ZvEventViewController::editEvent()
{
    // An editor already open blocks a second one, even if it is not on screen at the moment;
    // resumeEventEditing is the way to show that one again.
    if (_editor || !_event || !_event->eventStore())
        return;
    // Keeps the screen alive through the delegate calls, which may release it.
    const Ref<ZvEventViewController> self(this);
    const auto listener = as<ZvEventViewDelegatePrivate>(delegate());
    if (listener)
        listener->eventViewControllerWillBeginEditingEvent(self);

    const auto editor = make<ZvEventEditViewController>(_event, _event->eventStore());
    editor->setEditViewDelegate(this);
    editor->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    editor->setShowAttachments(false);
    editor->setShowsTimeZone(_showsTimeZone);
    // Set before the size change is announced, because preferredContentSize answers with the
    // editor's size as soon as _editor is non-null.
    _editor = editor;
    _orientationOfEditing = interfaceOrientation();
    preferredContentSizeDidChange();
    _presenterOfEditor()->presentViewControllerWithTransitionCompletion(editor, _editorShowTransition);
    if (listener)
        listener->eventViewControllerDidBeginEditingEventWithEditViewController(editor);
}

void ZvEventViewController::resumeEventEditing()
{
    if (_editor && !_editor->presentingViewController())
        _presenterOfEditor()->presentViewControllerAnimatedCompletion(_editor, false);
}

void ZvEventViewController::eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>&,
                                                                         EditorAction action)
{
    // completeWithAction can make the host drop the screen, yet members are still read below.
    const Ref<ZvEventViewController> self(this);
    if (action == EditorAction::Deleted) {
        completeWithAction(EventViewAction::Deleted);
    } else {
        // Marked before the editor closes, so that a size measured from then on is taken from
        // reloaded rows.
        _setNeedsReload();
        _closeEditor(false);
    }

    const auto root = Application::shared().window()->rootViewController();
    // The root was covered while editing, so it is told of a turn that happened meanwhile.
    if (root && navigationController() && interfaceOrientation() != _orientationOfEditing)
        root->willRotateToInterfaceOrientationDuration(interfaceOrientation(), 0);
}

void ZvEventViewController::_closeEditor(bool deleted)
{
    // Taking the pointer out first makes a second call return early, so the listener hears the end
    // of one edit once. It also lets the size announced at the end fall back to the page or the
    // rows.
    const auto editor = std::exchange(_editor, nullptr);
    if (!editor)
        return;
    if (const auto listener = as<ZvEventViewDelegatePrivate>(delegate()))
        listener->eventViewControllerWillFinishEditingEventDeleted(this, deleted);
    editor->setEditViewDelegate(nullptr);
    if (const auto presenter = editor->presentingViewController())
        presenter->dismissViewControllerWithTransitionCompletion(_editorHideTransition);
    preferredContentSizeDidChange();
}

void ZvEventViewController::completeWithAction(EventViewAction action)
{
    // The host usually releases the screen when it hears the outcome.
    const Ref<ZvEventViewController> self(this);
    const bool isDeleted = action == EventViewAction::Deleted;
    if (isDeleted) {
        // The deletion is already being reported, so a later store change must not report it
        // again.
        _watchesForDeletion = false;
        if (const auto question = std::exchange(_openQuestion, nullptr))
            question->dismissWithClickedButtonIndexAnimated(question->cancelButtonIndex(), true);
    }
    // The editor goes before the delegate is told, so the host does not remove a screen that still
    // presents something.
    _closeEditor(isDeleted);
    if (const auto listener = delegate())
        listener->eventViewControllerDidCompleteWithAction(self, action);
    else
        leave();
}

void ZvEventViewController::leave()
{
    // A screen that has not appeared yet only notes the wish; viewDidAppear then calls this again.
    _leavesOnceAppeared = !_hasAppeared;
    if (_leavesOnceAppeared)
        return;
    const Ref<ZvEventViewController> self(this);
    const auto navigation = navigationController();
    // No longer on the stack means that someone else has removed the screen. Passing this test
    // also proves the stack non-empty, which front() needs.
    if (navigation && std::ranges::count(navigation->viewControllers(), Ref<ViewController>(self)) == 0)
        return;
    if (navigation && navigation->viewControllers().front() != self) {
        // Pages above go first, without animation: from A, this, B the stack becomes A, this, and
        // then A.
        navigation->popToViewControllerAnimated(self, false);
        navigation->popViewControllerAnimated(true);
    } else if (const auto presenter = presentingViewController()) {
        presenter->dismissViewControllerAnimatedCompletion(true);
    } else if (const auto popover = popoverController()) {
        popover->dismissPopoverAnimated(true);
    } else if (navigation) {
        navigation->popToRootViewControllerAnimated(true);
    }
}

Size ZvEventViewController::_idealSize()
{
    // The rows are measured at the table's width, which must be the popover's by then.
    if (!view()->superview())
        view()->setFrameSize({kPopoverWidth, view()->frame().height});
    // Pending changes must be in the rows before they are measured.
    _reloadIfNeeded();
    return _tableView->sizeThatFits({kPopoverWidth, kUnlimited});
}

// Whatever covers the rows decides: the editor first, then the edited item's page, then the rows.
// Only the height has a minimum, so 320 by 90 becomes 320 by 160.
Size ZvEventViewController::preferredContentSize()
{
    const auto page = _editedItem ? _editedItem->viewController() : nullptr;
    const Size size = _editor ? _editor->preferredContentSize() : page ? page->preferredContentSize() : _idealSize();
    return {size.width, std::max(size.height, kMinimumPopoverHeight)};
}

} // namespace vesprane
