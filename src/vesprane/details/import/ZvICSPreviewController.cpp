/*
 * Turns calendar data into a preview screen and carries out the imports that are started from it.
 * The factories build a model from the bytes and give a controller only if that model has events;
 * viewController then makes the screen on first use. Requests come back through the list, details
 * and chooser delegates and end in one of two import methods, one for a single event and one for
 * all. Both share the _isImporting flag, so one import runs at a time, and _currentImport
 * remembers across the chooser which kind was asked for.
 */
#include "vesprane/details/import/ZvICSPreviewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/details/ZvEventViewController.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr Size kLargestList{320, 1000};

Error previewError(ZvICSPreviewErrorCode code, const char* key)
{
    return {ZvICSPreviewErrorDomain, static_cast<int>(code), localized(key, kGeneralTable)};
}

/// Whether the bytes have a calendar in them anywhere, in any case of letters. Any bytes may be given.
bool holdsACalendar(std::string_view data)
{
    // This has to stay in lower case, as sameLetter folds only the byte from the data: 'B' - 'A' +
    // 'a' is 'b'. Bytes outside A to Z are compared as they are, so negative char values simply
    // fail to match.
    constexpr std::string_view kBegin = "begin:vcalendar";
    const auto sameLetter = [](char byte, char letter) {
        return byte == letter || (byte >= 'A' && byte <= 'Z' && byte - 'A' + 'a' == letter);
    };
    return !std::ranges::search(data, kBegin, sameLetter).empty();
}

/// The model of a file that has events; else null, and why not.
Ref<ZvICSPreviewModel> modelWithEvents(std::string data, const Ref<ZvEventStore>& store, ICSImportOptions options,
                                       std::optional<Error>& error)
{
    // An error left over from an earlier call must not stand beside a successful result.
    error.reset();
    // The bytes are looked at before the next line moves them into the model.
    const bool isCalendar = holdsACalendar(data);
    const auto model = make<ZvICSPreviewModel>(std::move(data), store, options);
    if (model->totalEventCount() > 0)
        return model;
    // The model's own reading error comes first, as it is the more exact reason. Each of the three
    // branches sets an error, and the factories rely on that: they read
    // error->localizedDescription without a check after a null model.
    if (model->readingError())
        error = *model->readingError();
    else if (isCalendar)
        error = previewError(ZvICSPreviewErrorCode::NoEvents, "ICS_NO_EVENTS");
    else
        error = previewError(ZvICSPreviewErrorCode::NotACalendarFile, "ICS_NOT_A_CALENDAR");
    return nullptr;
}

} // namespace

Ref<ZvICSPreviewController> ZvICSPreviewController::createWithURLEventStoreOptions(const Url& url,
                                                                                   const Ref<ZvEventStore>& store,
                                                                                   ICSImportOptions options)
{
    // The caller gets no reason this way, but the console line is still written.
    std::optional<Error> ignored;
    return createWithURLEventStoreOptionsError(url, store, options, ignored);
}

Ref<ZvICSPreviewController> ZvICSPreviewController::createWithDataEventStoreOptions(std::string data,
                                                                                    const Ref<ZvEventStore>& store,
                                                                                    ICSImportOptions options)
{
    std::optional<Error> ignored;
    return createWithDataEventStoreOptionsError(std::move(data), store, options, ignored);
}

Ref<ZvICSPreviewController> ZvICSPreviewController::createWithURLEventStoreOptionsError(const Url& url,
                                                                                        const Ref<ZvEventStore>& store,
                                                                                        ICSImportOptions options,
                                                                                        std::optional<Error>& error)
{
    auto data = url.readContents(error);
    if (!data) {
        // The reason names the file.
        logToConsole("Unable to get ics data from URL. %@", error ? error->localizedDescription : url.description());
        return nullptr;
    }
    const auto model = modelWithEvents(std::move(*data), store, options, error);
    if (!model) {
        logToConsole("Import of ics file yielded no events. %@: %@", url.path(), error->localizedDescription);
        return nullptr;
    }
    return make<ZvICSPreviewController>(model);
}

Ref<ZvICSPreviewController> ZvICSPreviewController::createWithDataEventStoreOptionsError(std::string data,
                                                                                         const Ref<ZvEventStore>& store,
                                                                                         ICSImportOptions options,
                                                                                         std::optional<Error>& error)
{
    const auto model = modelWithEvents(std::move(data), store, options, error);
    if (!model) {
        logToConsole("Import of ics file yielded no events. %@", error->localizedDescription);
        return nullptr;
    }
    return make<ZvICSPreviewController>(model);
}

// Without a store the state is OutOfDate and both flags start off, so a single event shows the
// out-of-date message and no add button. The model is asked for its state only when there is a
// store.
ZvICSPreviewController::ZvICSPreviewController(const Ref<ZvICSPreviewModel>& model)
    : _model(model),
      _allowsSubitems(model->eventStore()),
      _allowsEditing(model->eventStore()),
      _actionsState(model->eventStore() ? model->actionsState() : ActionsState::OutOfDate)
{
}

// The screen is built once and kept, and a list copies the import and subitem options at that
// moment, so later changes to them do not reach it. A single event gets its details at once, and
// any other count gets the list. For that one event, an imported count above zero means that the
// event itself is already in the store.
Ref<ViewController> ZvICSPreviewController::viewController()
{
    if (_contentViewController)
        return _contentViewController;
    if (totalEventCount() == 1)
        _contentViewController =
            detailViewForEventEventInRealStore(_model->allEvents().front(), _model->importedEventCount() > 0);
    else
        _contentViewController = _makeList();
    return _contentViewController;
}

Ref<ViewController> ZvICSPreviewController::_makeList()
{
    const auto list = make<ZvICSPreviewListController>(_model);
    list->setListDelegate(this);
    list->setAllowsImport(_allowsImport);
    list->setAllowsSubitems(_allowsSubitems);
    list->setPreferredContentSize(list->tableView()->sizeThatFits(kLargestList));
    return list;
}

Ref<NavigationController> ZvICSPreviewController::popoverContentController()
{
    return make<NavigationController>(viewController());
}

Ref<ZvEventViewController> ZvICSPreviewController::detailViewForEventEventInRealStore(const Ref<ZvEvent>& event,
                                                                                      bool isInRealStore)
{
    // One of a list says for itself whether it may be added; a single event is the file's last.
    ActionsState state = _actionsState;
    // A state set through setActionsState therefore affects a single event's details, while events
    // opened from a list are judged one by one.
    if (totalEventCount() != 1)
        state = _model->eventStore() ? event->actionsState() : ActionsState::OutOfDate;
    const auto details = make<ZvEventViewController>();
    details->setICSPreview(!isInRealStore);
    // All three conditions must hold: an event that may be added but is already in the store gets
    // no button. The messages below exclude one another, as each tests for a different value of
    // the same state.
    details->setShowsAddToCalendar(_allowsImport && state == ActionsState::Allowed && !isInRealStore);
    details->setShowsOutOfDateMessage(state == ActionsState::OutOfDate);
    details->setShowsDelegatorMessage(state == ActionsState::Delegator);
    details->setShowsDelegateMessage(state == ActionsState::Delegate);
    details->setAllowsEditing(false);
    details->setAllowsSubitems(_allowsSubitems);
    details->setShowsTimeZone(!CalendarPreferences::sharedPreferences()->viewedTimeZoneAutomatic());
    details->setShowsDoneButton(!isTablet());
    details->setDelegate(this);
    details->setEvent(event);
    return details;
}

void ZvICSPreviewController::_updateCancelButton()
{
    // Without an action from the host there is no button to keep current, so the import methods
    // can call this unconditionally. With one, the call to viewController below builds the screen
    // if it does not exist yet, so the options have to be set before the cancel button.
    if (!_cancelAction)
        return;
    const auto bar = viewController()->navigationItem();
    // With imports not allowed the button reads Done from the start, however many events could be
    // added.
    const auto type =
        _allowsImport && _model->importableEventCount() > 0 ? BarButtonSystemItem::Cancel : BarButtonSystemItem::Done;
    bar->setLeftBarButtonItem(make<BarButtonItem>(type, _cancelAction));

    // One way out is enough.
    if (const auto details = as<ZvEventViewController>(viewController())) {
        // This undoes the Done button that detailViewForEventEventInRealStore turns on where the
        // device is not a tablet. A list keeps its right button.
        details->setShowsDoneButton(false);
        bar->setRightBarButtonItem(nullptr);
    }
}

void ZvICSPreviewController::removeCancelButton()
{
    // Taking the action away first means that later calls to _updateCancelButton do not bring the
    // button back. If no action was set, nothing happens and no screen is built.
    if (std::exchange(_cancelAction, nullptr))
        viewController()->navigationItem()->setLeftBarButtonItem(nullptr);
}

bool ZvICSPreviewController::_hasChoiceOfCalendars() const
{
    const auto& store = _model->eventStore();
    // With one writable calendar or none there is nothing to choose, and the callers go straight
    // on with the default calendar, which is null without a store.
    return store && store->readWriteCalendarCountForEntityType(EntityType::Event) > 1;
}

Ref<ZvCalendar> ZvICSPreviewController::_defaultCalendar() const
{
    const auto& store = _model->eventStore();
    return store ? store->defaultCalendarForNewEvents() : nullptr;
}

void ZvICSPreviewController::icsPreviewListControllerDidSelectEvent(const Ref<ZvICSPreviewListController>& list,
                                                                    const Ref<ZvEvent>& event)
{
    // Whether the event is imported is asked at the time of the tap, so one added since the list
    // appeared opens without an add button. A list outside a navigation controller ignores the
    // tap.
    if (const auto navigation = list->navigationController())
        navigation->pushViewControllerAnimated(detailViewForEventEventInRealStore(event, _model->isImported(event)),
                                               true);
}

void ZvICSPreviewController::icsPreviewListControllerDidRequestImportAll(const Ref<ZvICSPreviewListController>& list)
{
    importAllRequested(list);
}

void ZvICSPreviewController::eventViewControllerDidCompleteWithAction(const Ref<ZvEventViewController>& details,
                                                                      EventViewAction)
{
    details->leave();
}

void ZvICSPreviewController::eventViewControllerDidRequestAddToCalendar(const Ref<ZvEventViewController>& details)
{
    if (_hasChoiceOfCalendars()) {
        // This is set before the chooser appears, because calendarChooserDidFinish reads it to
        // tell one event from all.
        _currentImport = details;
        presentCalendarChooserForController(details);
    } else {
        importEventFromControllerIntoCalendar(details, _defaultCalendar());
    }
}

void ZvICSPreviewController::importAllRequested(const Ref<ViewController>& requester)
{
    if (_hasChoiceOfCalendars()) {
        // Null makes calendarChooserDidFinish import all; details left here from an earlier
        // request would narrow the import to their event.
        _currentImport = nullptr;
        presentCalendarChooserForController(requester);
    } else {
        importAllIntoCalendar(_defaultCalendar());
    }
}

void ZvICSPreviewController::presentCalendarChooserForController(const Ref<ViewController>& requester)
{
    const auto chooser = make<ZvCalendarChooser>(ChooserSelectionStyle::Single,
                                                 ChooserDisplayStyle::WritableCalendarsOnly, _model->eventStore());
    chooser->setChooserMode(ChooserMode::Import);
    chooser->setDelegate(this);
    chooser->setAllowsRotation(isTablet());
    chooser->setShowsDoneButton(true);
    chooser->setShowsCancelButton(true);
    chooser->setSelectedCalendar(_defaultCalendar());
    chooser->setTitle(localized("ICS_CHOOSE_CALENDAR", kGeneralTable));

    const auto navigation = make<NavigationController>(chooser);
    navigation->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    // The chooser is presented from the navigation controller around the requester if there is
    // one, and otherwise from the requester itself.
    const Ref<ViewController> context = requester->navigationController();
    (context ? context : requester)
        ->presentViewControllerWithTransitionCompletion(navigation, ModalTransition::SlideUp);
}

void ZvICSPreviewController::calendarChooserDidFinish(const Ref<ZvCalendarChooser>& chooser)
{
    // The chooser goes first, as a host may close the whole preview when it hears of the import.
    const Ref<ZvICSPreviewController> self(this);
    const auto calendar = chooser->selectedCalendar();
    chooser->dismissViewControllerAnimatedCompletion(false);
    // The exchange empties the field as it is read, so a choice is used up by one import and the
    // details are not kept alive afterwards.
    if (const auto details = std::exchange(_currentImport, nullptr))
        importEventFromControllerIntoCalendar(details, calendar);
    else
        importAllIntoCalendar(calendar);
}

void ZvICSPreviewController::calendarChooserDidCancel(const Ref<ZvCalendarChooser>& chooser)
{
    // Nothing waits for a calendar any more, so the details are let go.
    _currentImport = nullptr;
    chooser->dismissViewControllerAnimatedCompletion(true);
}

void ZvICSPreviewController::importEventFromControllerIntoCalendar(const Ref<ZvEventViewController>& details,
                                                                   const Ref<ZvCalendar>& calendar)
{
    // The flag is tested and set in one step. A request made during another import returns here
    // without a word to the delegate.
    if (std::exchange(_isImporting, true))
        return;
    const Ref<ZvICSPreviewController> self(this);
    // The delegate is locked once, so the one that hears of the start also hears of the end, even
    // if another is set in between.
    const auto listener = previewDelegate();
    if (listener)
        listener->icsPreviewControllerImportDidStart(self);

    const auto outcome = _model->importEventIntoCalendar(details->event(), calendar);
    const Ref<ZvEvent> imported = outcome.events.empty() ? nullptr : outcome.events.front();
    if (imported) {
        // The screen and its button are brought up to date before the listener is told, as it may
        // close the preview in answer.
        _showImportedEvent(details, imported);
        _updateCancelButton();
    } else if (outcome.error) {
        logToConsole("Error importing event: %@", *outcome.error);
        if (!listener)
            PresentValidationAlert(*outcome.error);
    }
    // The listener hears exactly one ending: the imported event if there is one, else the error,
    // else a plain failure.
    if (listener && imported)
        listener->icsPreviewControllerImportDidImportEvents(self, {imported});
    else if (listener && outcome.error)
        listener->icsPreviewControllerImportDidFailWithError(self, *outcome.error);
    else if (listener)
        listener->icsPreviewControllerImportDidFail(self);
    // The flag falls after the listener has been told, so an import that it starts from within
    // those calls is ignored.
    _isImporting = false;
}

void ZvICSPreviewController::_showImportedEvent(const Ref<ZvEventViewController>& details, const Ref<ZvEvent>& event)
{
    // Clearing this mark also makes _showImportedEventsFromList pass over these details later on.
    details->setICSPreview(false);
    details->setShowsAddToCalendar(false);
    details->setEvent(event);
}

void ZvICSPreviewController::_showImportedEventsFromList(const Ref<ZvICSPreviewListController>& list,
                                                         const ZvICSPreviewModel::Events& imported)
{
    // The user may have opened an event while the import ran, whose details would still offer to add it.
    const auto navigation = list->navigationController();
    if (!navigation || imported.empty())
        return;
    // The whole navigation stack is searched, not just the top screen. Details that already show a
    // stored event, or have no event, are passed over.
    for (const auto& screen : navigation->viewControllers()) {
        const auto details = as<ZvEventViewController>(screen);
        if (!details || !details->isICSPreview() || !details->event())
            continue;
        // Events are matched by their unique id, as the details hold the file's event and the list
        // holds the store's.
        const auto match = std::ranges::find(imported, details->event()->uniqueId(), &ZvEvent::uniqueId);
        if (match != imported.end())
            _showImportedEvent(details, *match);
    }
}

void ZvICSPreviewController::importAllIntoCalendar(const Ref<ZvCalendar>& calendar)
{
    if (std::exchange(_isImporting, true))
        return;
    // The field is read directly so that an import does not build a screen. The list is null if a
    // single event is shown or no screen was asked for. The completion holds strong references to
    // it and to this controller, so both last until the store has answered.
    const auto list = as<ZvICSPreviewListController>(_contentViewController);
    if (list)
        list->setImporting(true);
    // The screen stays usable while the store waits for another process that writes to it.
    _model->importAllIntoCalendarCompletion(
        calendar, [self = Ref<ZvICSPreviewController>(this), list](const ZvICSPreviewModel::Outcome& outcome) {
            if (outcome.error)
                logToConsole("Error importing events: %@", *outcome.error);
            // Here the flag falls before the listener is told, unlike in the import of a single
            // event, so the listener may start another import from its answer.
            self->_isImporting = false;
            if (list) {
                list->setImporting(false);
                // This runs after an error too, so any events that the outcome still carries are
                // shown as imported.
                self->_showImportedEventsFromList(list, outcome.events);
            }
            self->_updateCancelButton();
            // The delegate is looked up now rather than at the start, so one that was set or went
            // away during the import is taken into account.
            const auto listener = self->previewDelegate();
            // An error with a listener goes to the listener, and without one to an alert. Success
            // without a listener needs no message.
            if (listener && outcome.error)
                listener->icsPreviewControllerImportDidFailWithError(self, *outcome.error);
            else if (listener)
                listener->icsPreviewControllerImportDidImportEvents(self, outcome.events);
            else if (outcome.error)
                PresentValidationAlert(*outcome.error);
        });
    _updateCancelButton();
}

} // namespace vesprane
