/*
 * Takes the user's answer to an invitation, or a press of Done, through an optional question about
 * the span to a save, and handles deletion and the table's footer. Typing is ended before a save,
 * since that may itself be refused. While a question is open, _pendingResponse holds the answer it
 * is about and _isAsking keeps further actions out; the click handler takes both back before
 * acting. A successful save or deletion ends in completeWithAction, whereas a failed one shows an
 * alert and leaves the screen open.
 */
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/objects/SeriesStatus.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/cells/PreferencesDeleteButtonView.h"
#include "vesprane/core/cells/SingleToolbarItemContainerView.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/details/ZvEventViewController.h"

#include <algorithm>
#include <array>

namespace vesprane {

namespace {

/// In the order of `InviteAction`.
constexpr std::array kAnswers{ParticipantStatus::Accepted, ParticipantStatus::Tentative, ParticipantStatus::Declined};

/// The buttons of the question about a span; the third cancels.
constexpr int kOneOccurrenceButton = 0;
// Both indices rest on the order in which _presentAlertWithTag adds the buttons.
constexpr int kMoreOccurrencesButton = 1;
// Delete is the first button in the sheet and in the alert alike, so one index serves both.
constexpr int kDeleteButton = 0;

std::string editingText(const char* key)
{
    return localized(key, kEventEditingTable);
}

// Insets the content on both sides: a width of 320 with a margin of 10 gives it x 10 and width
// 300. Only its width is flexible, so the margins hold when the footer is resized. The footer may
// be taller than contentHeight, with the spare room below.
Ref<View> makeFooter(const Ref<View>& content, float sideMargin, Size size, float contentHeight)
{
    const auto footer = make<View>(Rect({}, size));
    content->setFrame({sideMargin, 0, size.width - 2 * sideMargin, contentHeight});
    content->setAutoresizingMask(Autoresizing::FlexibleWidth);
    footer->addSubview(content);
    return footer;
}

Ref<View> makeMessageFooter(const std::string& message, float width, float minimumHeight)
{
    constexpr float kSideMargin = 15;
    constexpr float kPadding = 10;
    constexpr float kNarrowestScreen = 320;
    const auto label = make<Label>();
    label->setText(message);
    label->setFont(Font::system(14));
    label->setTextColor(Color::informationalText());
    label->setShadowColor(Color::white());
    label->setShadowOffset({0, 1});
    label->setNumberOfLines(4);
    label->setTextAlignment(TextAlignment::Center);
    // Measured for a width of at most 320, less the margins, so 290 even on a table 768 wide. The
    // text then still fits in height if the table becomes narrower later.
    const float room = std::min(width, kNarrowestScreen) - 2 * kSideMargin;
    const float height = label->sizeThatFits({room, kUnlimited}).height + 2 * kPadding;
    // The label keeps its own height while the footer grows to the minimum: a text 17 high gives a
    // label of 37, in a footer of 44 if rows are that high.
    return makeFooter(label, kSideMargin, {width, std::max(height, minimumHeight)}, height);
}

} // namespace

// Made on first use and kept. The container is created in the same call, so a non-null
// _statusButtons implies a container, which _placeStatusButtons relies on.
const Ref<YqEventStatusButtonsView>& ZvEventViewController::_statusButtonsView()
{
    constexpr float kButtonsCharge = -0.05f;
    if (_statusButtons)
        return _statusButtons;
    // The order must match kAnswers, since a button's index is used as the InviteAction and as the
    // position in that array.
    std::vector<std::string> titles;
    for (const char* key : {"ACCEPT", "MAYBE", "DECLINE"})
        titles.push_back(localized(key, kInvitationsTable));
    _statusButtons = make<YqEventStatusButtonsView>(Rect(), titles, this);
    _statusButtons->setAutoresizingMask(Autoresizing::FlexibleSize);
    _statusButtons->setButtonsCharge(kButtonsCharge);

    // It follows the toolbar also while the day preview shows it, and this screen is not laid out.
    _statusButtonsContainerView = make<SingleToolbarItemContainerView>();
    _statusButtonsContainerView->setAutoresizingMask(Autoresizing::FlexibleSize);
    _statusButtonsContainerView->addSubview(_statusButtons);
    return _statusButtons;
}

void ZvEventViewController::_placeStatusButtons(InterfaceOrientation orientation)
{
    const auto navigation = navigationController();
    if (!navigation || !_statusButtons)
        return;
    // The container is sized from the toolbar first, because the buttons then fill its bounds.
    _statusButtonsContainerView->setFrameWithToolbarBoundsInterfaceOrientation(navigation->toolbar()->bounds(),
                                                                               orientation);
    _statusButtons->setFrame(_statusButtonsContainerView->bounds());
}

// Empty toolbar items mean that the buttons are not installed, so they are put in once and later
// calls only show the toolbar. An event that cannot be answered and never had buttons leaves the
// host's toolbar alone.
void ZvEventViewController::_updateResponseVisibility()
{
    const bool canAnswer = _allowsEditing && _event && _event->canBeRespondedTo();
    if (!canAnswer && toolbarItems().empty())
        return;
    if (!canAnswer) {
        setToolbarItemsAnimated({}, true);
    } else if (toolbarItems().empty()) {
        // Created, placed and then installed, in this order: placing does nothing without the
        // buttons, and the bar item needs the container.
        _statusButtonsView();
        _placeStatusButtons(interfaceOrientation());
        setToolbarItemsAnimated({make<BarButtonItem>(_statusButtonsContainerView)}, true);
        _updateResponse();
    }
    if (const auto navigation = navigationController())
        navigation->setToolbarHidden(!canAnswer);
}

void ZvEventViewController::_updateResponse()
{
    if (!_statusButtons || !_event)
        return;
    // The stored status counts if the event has no calendar, if the calendar reports statuses
    // accurately, or if the status has been changed here and is not yet saved. Otherwise no button
    // is selected.
    const bool isTrusted = !_event->calendar() || _event->constraints().statusesAreAccurate || _event->isStatusDirty();
    // Tentative is at position 1 and selects the middle button; a status that is not in kAnswers,
    // such as one still unanswered, selects none.
    const auto answer = std::ranges::find(kAnswers, _event->participationStatus());
    _statusButtons->setSelectedButtonIndex(isTrusted && answer != kAnswers.end()
                                               ? static_cast<int>(answer - kAnswers.begin())
                                               : YqEventStatusButtonsView::kNoSelection);
}

void ZvEventViewController::eventStatusButtonsViewDidSelectButtonAtIndex(const Ref<YqEventStatusButtonsView>&,
                                                                         int index)
{
    invokeInviteAction(static_cast<InviteAction>(index));
}

// Chooses how far the answer reaches. An event whose response must cover the whole series is saved
// at once for all, a recurring one raises the question, and a single one is saved alone. An index
// outside kAnswers is ignored, as is a tap while a question is open.
void ZvEventViewController::invokeInviteAction(InviteAction action)
{
    const auto index = static_cast<std::size_t>(action);
    if (!_event || index >= kAnswers.size() || _isAsking())
        return;
    const ParticipantStatus status = kAnswers[index];
    if (_endEditingIsRefused()) {
        // Puts the selection back to the event's status, as the tapped answer is not going to be
        // saved.
        _updateResponse();
        return;
    }

    // A detached occurrence that still has the same answer as its series is treated as part of it,
    // so the user is asked too; one with an answer of its own is not.
    const bool followsSeries =
        _event->isDetached() && _event->participationStatus() == _event->_parentParticipationStatus();
    if (_event->responseMustApplyToAll()) {
        _saveStatusSpan(status, Span::All);
    } else if (_event->hasRecurrenceRules() || followsSeries) {
        // Stored before the question is raised, which words its second button by it and hands it
        // to the click handler.
        _pendingResponse = status;
        _presentDetachSheet();
    } else {
        _saveStatusSpan(status, Span::ThisOccurrence);
    }
}

void ZvEventViewController::doneButtonPressed()
{
    if (_isAsking() || _endEditingIsRefused())
        return;
    // Done saves edits, not an answer. A leftover response would make the question offer all
    // occurrences instead of the future ones.
    _pendingResponse.reset();
    if (!_event || !_event->hasChanges())
        completeWithAction(EventViewAction::Done);
    else if (_event->requiresDetach())
        _presentDetachSheet();
    else
        _performSave(Span::ThisOccurrence);
}

bool ZvEventViewController::_endEditingIsRefused()
{
    // A comment that is being typed is saved as its field lets go. When that is refused, a save that would carry it
    // is refused as well, and the user has been told once.
    _saveWasRefused = false;
    if (isViewLoaded())
        view()->endEditing();
    // The flag is cleared before the editing ends and again here, so a refusal counts only for the
    // call that caused it.
    return std::exchange(_saveWasRefused, false);
}

void ZvEventViewController::_saveStatusSpan(ParticipantStatus status, Span span)
{
    const ParticipantStatus previousStatus = _event->participationStatus();
    const InvitationStatus previousInvitationStatus = _event->invitationStatus();
    _event->setParticipationStatus(status);
    _event->setInvitationStatus(InvitationStatus::Cleared);
    // On success the host may already have released the screen, so nothing of it is touched after
    // this.
    if (_performSave(span))
        return;
    // Only the answer is taken back: a comment or another choice of the user's stays for the next try.
    _event->setParticipationStatus(previousStatus);
    _event->setInvitationStatus(previousInvitationStatus);
    // The buttons must show the restored answer again, not the one that failed.
    _updateResponse();
}

// Returns true only after completeWithAction has run, so callers should treat the screen as
// finished then. On failure it reloads the rows, shows the alert and returns false, and undoing
// the change is left to the caller.
bool ZvEventViewController::_performSave(Span span)
{
    const auto store = _event->eventStore();
    // An event without a store is gone, and takes the same path as an error from the store.
    const auto error = store ? store->saveEventSpanError(_event, span) : ZvError(ZvErrorCode::ObjectWasDeleted);
    if (!error) {
        completeWithAction(EventViewAction::Responded);
        return true;
    }
    logToConsole("Error saving event: %@", *error);
    _setNeedsReload();
    PresentValidationAlert(*error);
    return false;
}

void ZvEventViewController::_performDelete()
{
    // The other occurrences go too only when the organizer has called them off as well.
    const Span span = statusOfSeries(*_event) == EventStatus::Cancelled ? Span::All : Span::ThisOccurrence;
    const auto store = _event->eventStore();
    // Here a missing store counts as success, unlike in _performSave: the event is already gone,
    // which is what was wanted.
    if (const auto error = store ? store->removeEventSpanError(_event, span) : std::nullopt) {
        logToConsole("Error removing event: %@", *error);
        PresentValidationAlertWithDefaultTitle(*error, editingText("CANNOT_DELETE"));
        return;
    }
    completeWithAction(EventViewAction::Deleted);
}

bool ZvEventViewController::_isAsking() const
{
    // The pointer can outlast the dialog on screen, so visibility is checked too; otherwise a
    // stale question would block all further answers.
    return _openQuestion && _openQuestion->isVisible();
}

void ZvEventViewController::_presentAlertWithTag(Question question)
{
    // A tablet outside a popover gets an alert, everything else a sheet. Exactly one of the two is
    // non-null, which the dereference below depends on.
    const auto sheet = isTablet() && !isInPopover() ? nullptr : make<ActionSheet>("", this);
    const auto alert = sheet ? nullptr : make<AlertView>("", "", this);
    Dialog& dialog = sheet ? static_cast<Dialog&>(*sheet) : *alert;
    _openQuestion = &dialog;
    // The tag brings the question back to the click handlers, which receive only the dialog and an
    // index.
    dialog.setTag(static_cast<int>(question));
    dialog.setTintColor(CalendarAppTintColor());

    if (question == Question::Span) {
        dialog.setTitle(editingText("DETACH_ALERT_TITLE"));
        dialog.addButtonWithTitle(editingText("DETACH_ONE"));
        // The wording must agree with the click handler: an answer is saved for all occurrences,
        // other changes for this and future ones.
        dialog.addButtonWithTitle(editingText(_pendingResponse ? "DETACH_ALL" : "DETACH_FUTURE"));
    } else if (sheet) {
        sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(editingText("DELETE_EVENT")));
    } else {
        dialog.setTitle(editingText("DELETE_EVENT"));
        dialog.addButtonWithTitle(editingText("DELETE"));
    }
    dialog.setCancelButtonIndex(dialog.addButtonWithTitle(editingText("CANCEL")));

    // This screen's own view is out of the window while the day preview shows the answers.
    const auto navigation = navigationController();
    // Only the question about the span needs the toolbar; the one about deletion comes from the
    // footer in this screen's own view.
    if (alert)
        alert->show();
    else if (navigation && question == Question::Span)
        sheet->showFromToolbar(navigation->toolbar());
    else
        sheet->showInView(view());
}

void ZvEventViewController::actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int index)
{
    _alertButtonClickedWithTagButtonIndex(static_cast<Question>(sheet->tag()), index);
}

void ZvEventViewController::alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int index)
{
    _alertButtonClickedWithTagButtonIndex(static_cast<Question>(alert->tag()), index);
}

void ZvEventViewController::_alertButtonClickedWithTagButtonIndex(Question question, int index)
{
    // Cleared before acting, because a deletion goes on to completeWithAction, which would dismiss
    // a question still stored there. Taking the response out as well keeps a cancelled answer from
    // being applied to the next question.
    _openQuestion = nullptr;
    const auto response = std::exchange(_pendingResponse, std::nullopt);
    if (question == Question::Delete) {
        if (index == kDeleteButton)
            _performDelete();
    } else if (index != kOneOccurrenceButton && index != kMoreOccurrencesButton) {
        // Cancelled: the tapped button gives way to the answer that the event really has.
        _updateResponse();
    } else if (response) {
        _saveStatusSpan(*response, index == kOneOccurrenceButton ? Span::ThisOccurrence : Span::All);
    } else {
        // Button 1 means this and future occurrences here, but all of them in the branch above for
        // an answer.
        _performSave(index == kOneOccurrenceButton ? Span::ThisOccurrence : Span::ThisAndFuture);
    }
}

// When several flags are set, the first in this order wins: out of date, then delegator, then
// delegate. Null means that there is nothing to say.
const char* ZvEventViewController::_footerMessageKey() const
{
    if (_showsOutOfDateMessage)
        return "OUT_OF_DATE_ACTION_DISALLOWED";
    if (_showsDelegatorMessage)
        return "DELEGATOR_ACTION_DISALLOWED";
    return _showsDelegateMessage ? "DELEGATE_ACTION_DISALLOWED" : nullptr;
}

// Cases are tried by priority: a cancelled event gets the delete button, then comes the button for
// adding to a calendar, then the message. The add button therefore takes the message's place when
// both apply. Without an event the footer stays as it is.
void ZvEventViewController::_updateFooterIfNeeded()
{
    constexpr float kButtonMargin = 10;
    constexpr float kButtonHeight = 40;
    if (!_event)
        return;
    const float width = _tableView->bounds().width;
    const char* const messageKey = _footerMessageKey();

    if (_event->status() == EventStatus::Cancelled) {
        // An event that is called off while it shows replaces its earlier footer too.
        if (as<PreferencesDeleteButtonView>(_tableView->tableFooterView()))
            return;
        const auto footer = make<PreferencesDeleteButtonView>(editingText("DELETE_EVENT"), this,
                                                              &ZvEventViewController::_deleteClicked);
        footer->setFrameSize(footer->sizeThatFits({width, kUnlimited}));
        _tableView->setTableFooterView(footer);
    } else if (_showsAddToCalendar && (_isICSPreview || messageKey)) {
        const auto button = make<Button>(ButtonType::System);
        button->setTitleForState(editingText("ADD_TO_CALENDAR"), ControlState::Normal);
        button->addTargetActionForControlEvents(this, &ZvEventViewController::_addToCalendarClicked,
                                                ControlEvent::TouchUpInside);
        // At least as tall as a table row: a row height of 44 gives 44, a smaller one than 40
        // gives 40.
        const float height = std::max(kButtonHeight, _tableView->rowHeight());
        _tableView->setTableFooterView(makeFooter(button, kButtonMargin, {width, height}, height));
    } else if (messageKey) {
        _tableView->setTableFooterView(
            makeMessageFooter(localized(messageKey, kInvitationsTable), width, _tableView->rowHeight()));
    } else {
        // An empty view replaces a footer left from an earlier state.
        _tableView->setTableFooterView(make<View>());
    }
}

void ZvEventViewController::_deleteClicked()
{
    // The status is checked again, since the event may have changed after the footer was chosen.
    if (_event->status() == EventStatus::Cancelled && !_isAsking())
        _presentAlertWithTag(Question::Delete);
}

void ZvEventViewController::_addToCalendarClicked()
{
    // Adding is left to the host; a delegate that lacks the private interface is not asked, and
    // nothing happens.
    if (const auto listener = as<ZvEventViewDelegatePrivate>(delegate()))
        listener->eventViewControllerDidRequestAddToCalendar(this);
}

} // namespace vesprane
