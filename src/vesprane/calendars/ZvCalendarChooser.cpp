/*
 * Sets up the chooser's screen, with its table, bar buttons, access message and pull-to-refresh.
 * The options are only stored at first; loading the view builds the table, checks how the options
 * combine, subscribes to changes and fills the list. Buttons and pulls are passed to the delegate,
 * which does the actual work. Syncs report back through notifications, and their count, together
 * with two timers, decides when the spinner stops.
 */
#include "vesprane/calendars/ZvCalendarChooser.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvSource.h"
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/tables/RefreshControl.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"

#include <algorithm>

namespace vesprane {

namespace {

/// How long the spinner waits for a sync to start, or for another to follow the last.
constexpr TimeInterval kRefreshGrace = 0.4;
// Stops the spinner even if the end of a sync is never reported.
constexpr TimeInterval kLongestRefresh = 30;

} // namespace

ZvCalendarChooser::ZvCalendarChooser(ChooserSelectionStyle selectionStyle, ChooserDisplayStyle displayStyle,
                                     EntityType entityType, const Ref<ZvEventStore>& eventStore,
                                     const Ref<ZvSource>& limitedToSource)
    : _selectionStyle(selectionStyle),
      _entityType(entityType),
      _eventStore(eventStore),
      _limitedToSource(limitedToSource),
      _showsWritableCalendarsOnly(displayStyle == ChooserDisplayStyle::WritableCalendarsOnly)
{
    require(entityType == EntityType::Event || entityType == EntityType::Reminder, "Invalid entity type passed");
    _showStandardTitle();
}

ZvCalendarChooser::ZvCalendarChooser(ChooserSelectionStyle selectionStyle, ChooserDisplayStyle displayStyle,
                                     const Ref<ZvEventStore>& eventStore)
    : ZvCalendarChooser(selectionStyle, displayStyle, EntityType::Event, eventStore)
{
}

// Checked against the selection style of this moment, so set that first.
void ZvCalendarChooser::setChooserMode(ChooserMode mode)
{
    require(mode != ChooserMode::Import || !_isMultiple(), "Import mode must use single selection style.");
    _chooserMode = mode;
}

// Decided once, from the accounts that the store has now: without one that can sync, the wish is
// dropped silently. Set the store and the entity type before this.
void ZvCalendarChooser::setShowsRefreshButton(bool shows)
{
    require(_eventStore != nullptr, "The event store must be set before enabling the refresh button");
    _showsRefreshButton = shows && _canEnableRefresh();
}

// Decided at the time of the call, like the refresh button. The control itself is made in
// `viewDidLoad`, so a later call does not add one.
void ZvCalendarChooser::setAllowsPullToRefresh(bool allows)
{
    require(_eventStore != nullptr, "The event store must be set before enabling pull-to-refresh");
    _allowsPullToRefresh = allows && _canEnableRefresh();
}

void ZvCalendarChooser::done()
{
    _tellDelegate(&ZvCalendarChooserDelegate::calendarChooserDidFinish);
}

void ZvCalendarChooser::cancel()
{
    _tellDelegate(&ZvCalendarChooserDelegate::calendarChooserDidCancel);
}

void ZvCalendarChooser::refresh()
{
    if (const auto listener = delegate())
        listener->refreshCalendarsButtonPressed();
}

// Holding the locked reference keeps the delegate alive during the call, even if it lets go of its
// other owners in response.
void ZvCalendarChooser::_tellDelegate(void (ZvCalendarChooserDelegate::*message)(const Ref<ZvCalendarChooser>&))
{
    if (const auto listener = delegate())
        (listener.get()->*message)(this);
}

// The table must exist before the authorization is followed, since that either shows it or puts
// the access message in its place.
void ZvCalendarChooser::loadView()
{
    _tableView = makeStyledTable(_styleProvider);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    setView(_tableView);
    _followAuthorization();
}

void ZvCalendarChooser::viewDidLoad()
{
    // The setters may come in any order, so these combinations can only be judged here, once all
    // of them are done.
    require(!_showsRefreshButton || _chooserMode == ChooserMode::Standard,
            "Refresh button may only be set in standard mode.");
    require(!_allowsEdit || _chooserMode != ChooserMode::Import, "Editing is not valid in import mode.");

    if (_eventStore) {
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(
            ZvEventStoreChangedNotification, _eventStore, weakly(this, &ZvCalendarChooser::_eventStoreChanged)));
        // Starts and ends are counted against each other, so both are observed with immediate
        // delivery; missing one would put the counter off.
        for (const auto& [name, handler] :
             {std::pair(ZvSourceSyncDidStart, &ZvCalendarChooser::_syncDidStartNotification),
              std::pair(ZvSourceSyncDidEnd, &ZvCalendarChooser::_syncDidEndNotification)}) {
            _observations.push_back(SystemNotificationCenter::shared().addObserver(
                name, SuspensionBehavior::DeliverImmediately, weakly(this, handler)));
        }
    }
    _setCalendars(_loadCalendars());
    _installBarItems(false);

    if (_allowsPullToRefresh) {
        _refreshControl = make<RefreshControl>();
        _refreshControl->addTargetActionForControlEvents(this, &ZvCalendarChooser::_pulledToRefresh,
                                                         ControlEvent::ValueChanged);
        _tableView->setRefreshControl(_refreshControl);
    }
}

void ZvCalendarChooser::viewWillAppear(bool)
{
    applyCalendarTint(*this);
    // The toolbar belongs to the navigation controller, which may not have been there yet when the
    // bar items were installed.
    _showToolbarIfNeeded();
    _tableView->reloadData();
}

Size ZvCalendarChooser::preferredContentSize()
{
    // Before the view is loaded the size is empty; asking for it does not load the view.
    return _tableView ? _tableView->sizeThatFits(kLargestPopoverContent) : Size();
}

InterfaceOrientationMask ZvCalendarChooser::supportedInterfaceOrientations()
{
    return isTablet() || _allowsRotation ? ViewController::supportedInterfaceOrientations()
                                         : InterfaceOrientationMask::Portrait;
}

void ZvCalendarChooser::_showStandardTitle()
{
    setTitle(localized(isTablet() ? "SHOW_CALENDARS" : "CALENDARS", kGeneralTable));
}

// Places go by order: the first item right, the second left, the rest in the toolbar. Done, Cancel
// and Edit put Edit in the toolbar; Edit alone goes to the right.
void ZvCalendarChooser::_installBarItems(bool animated)
{
    // While editing, Done and Cancel leave their places empty, so that the Edit toggle stays where it is.
    const auto unlessEditing = [&](BarButtonSystemItem kind, void (ZvCalendarChooser::*action)()) {
        return isEditing() ? nullptr : make<BarButtonItem>(kind, weakly(this, action));
    };
    BarButtonItems items;
    if (_showsDoneButton)
        items.push_back(unlessEditing(BarButtonSystemItem::Done, &ZvCalendarChooser::done));
    if (_showsCancelButton)
        items.push_back(unlessEditing(BarButtonSystemItem::Cancel, &ZvCalendarChooser::cancel));
    if (_allowsEdit)
        items.push_back(editButtonItem());
    if (_showsRefreshButton)
        items.push_back(make<BarButtonItem>(BarButtonSystemItem::Refresh, weakly(this, &ZvCalendarChooser::refresh)));

    if (!items.empty())
        navigationItem()->setRightBarButtonItemAnimated(items[0], animated);
    if (items.size() > 1)
        navigationItem()->setLeftBarButtonItemAnimated(items[1], animated);
    // Done and Cancel come first in the list, so these two places can hold only Edit and Refresh,
    // and are never null while editing.
    if (items.size() > 3)
        setToolbarItems({items[2], make<BarButtonItem>(BarButtonSystemItem::FlexibleSpace), items[3]});
    else if (items.size() > 2)
        setToolbarItems({items[2]});
    _showToolbarIfNeeded();
}

// Only ever shows the toolbar; an empty set of items leaves it as it is.
void ZvCalendarChooser::_showToolbarIfNeeded()
{
    if (const auto navigation = navigationController(); navigation && !toolbarItems().empty())
        navigation->setToolbarHidden(false);
}

// Can be called again after each change of access. `_accessDeniedView` doubles as the mark that
// the table is replaced, so the message view is built once per denial, and access that returns
// puts the same table back.
void ZvCalendarChooser::_followAuthorization()
{
    const AuthorizationStatus status = ZvEventStore::authorizationStatusForEntityType(_entityType);
    editButtonItem()->setEnabled(status == AuthorizationStatus::Authorized);
    if (status == AuthorizationStatus::Authorized) {
        setView(_tableView);
        _accessDeniedView = nullptr;
        return;
    }

    if (!_accessDeniedView) {
        _tableView->endEditing();
        // With its toggle disabled, editing mode would hide Done and Cancel for good.
        if (isEditing())
            setEditing(false);
        _accessDeniedView = make<AccessDeniedView>(Application::shared().applicationFrame());
        _accessDeniedView->setAutoresizingMask(Autoresizing::FlexibleSize);
        _accessDeniedView->setTitle(localized(
            _entityType == EntityType::Reminder ? "ACCESS_DENIED_REMINDERS" : "ACCESS_DENIED_EVENTS", kGeneralTable));
        setView(_accessDeniedView);
    }
    // The user cannot lift a restriction, and so is not told how to.
    _accessDeniedView->setMessage(status == AuthorizationStatus::Restricted ? " " : "");
}

// Local and birthday calendars have no server to sync with. An account counts only if it has
// calendars of this entity type, so one that holds just reminders does not help a chooser of
// events.
bool ZvCalendarChooser::_canEnableRefresh() const
{
    return std::ranges::any_of(_eventStore->sources(), [this](const Ref<ZvSource>& source) {
        return source->sourceType() != SourceType::Local && source->sourceType() != SourceType::Birthdays &&
               !source->calendarsForEntityType(_entityType).empty();
    });
}

void ZvCalendarChooser::_pulledToRefresh()
{
    // Both timers start before the delegate is asked, because its sync may start at once and must
    // find the grace timer running to cancel it. In the other order the spinner would stop 0.4
    // seconds into that sync.
    _refreshCapTimer = RunLoop::main().after(kLongestRefresh, weakly(this, &ZvCalendarChooser::_endRefreshing));
    _endRefreshingSoon();
    refresh();
}

void ZvCalendarChooser::_syncDidStartNotification()
{
    // Only the first of several overlapping syncs has a timer to stop. With two, the counter goes
    // 1, 2, 1, 0, and the spinner's end is scheduled at the last step.
    if (_refreshCounter++ == 0)
        _refreshGraceTimer.cancel();
}

void ZvCalendarChooser::_syncDidEndNotification()
{
    // The sync may have started before the chooser listened.
    _refreshCounter = std::max(0, _refreshCounter - 1);
    // Without pull-to-refresh there is no control, and `_endRefreshing` uses it unchecked. The
    // delay lets the next account's sync keep the spinner turning.
    if (_refreshCounter == 0 && _refreshControl)
        _endRefreshingSoon();
}

void ZvCalendarChooser::_endRefreshingSoon()
{
    _refreshGraceTimer = RunLoop::main().after(kRefreshGrace, weakly(this, &ZvCalendarChooser::_endRefreshing));
}

// Either timer can lead here, so both are cancelled; the one left over would otherwise end a later
// pull too early.
void ZvCalendarChooser::_endRefreshing()
{
    _refreshGraceTimer.cancel();
    _refreshCapTimer.cancel();
    _refreshControl->endRefreshing();
}

} // namespace vesprane
