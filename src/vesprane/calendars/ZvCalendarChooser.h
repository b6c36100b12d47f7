/*
 * Lets the user pick calendars from a table and tells a delegate what happened. The owner makes
 * the chooser, sets its options and delegate, and then shows it in a navigation controller, since
 * the options take effect when the view loads. The store's calendars are arranged in groups, a
 * `Row` translates between index paths and what they stand for, and the table's callbacks work on
 * those rows. The selection is kept as a set of calendars, apart from the rows that display it.
 * Index paths are positions only, so they hold just as long as the groups and the mode stay the
 * same.
 */
#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableViewDelegate.h"
#include "vesprane/calendars/ZvCalendarEditorDelegate.h"

namespace toolkit {
class AccessDeniedView;
class RefreshControl;
class Switch;
} // namespace toolkit

namespace vesprane {

// The names are enough for references, `Ref` and `Weak` here; code that uses the members includes
// the full types itself.
class ZvCalendarChooser;
class ZvCalendarChooserCell;
class ZvCalendarInfo;
class ZvGroupInfo;
class ZvStyleProvider;

enum class ChooserSelectionStyle { Single = 0, Multiple = 1 };
enum class ChooserDisplayStyle { AllCalendars = 0, WritableCalendarsOnly = 1 };
/// In import mode a new calendar can be made, and becomes the choice.
enum class ChooserMode { Standard = 0, Editing = 1, Import = 2 };

/// Hears what the user does in a chooser. The chooser never dismisses itself.
class ZvCalendarChooserDelegate {
public:
    // The messages have empty bodies, so a delegate overrides only those that it cares about.
    virtual void calendarChooserSelectionDidChange(const Ref<ZvCalendarChooser>&) {}
    virtual void calendarChooserDidFinish(const Ref<ZvCalendarChooser>&) {}
    virtual void calendarChooserDidCancel(const Ref<ZvCalendarChooser>&) {}
    /// The refresh button, or a pull on the list.
    virtual void refreshCalendarsButtonPressed() {}

protected:
    // Protected and not virtual: a delegate cannot be deleted through this interface, only as its
    // own type.
    ~ZvCalendarChooserDelegate() = default;
};

/// The screen on which the user picks one calendar or several, listed by account, and opens them for editing.
/// It belongs in a navigation controller.
class ZvCalendarChooser : public ViewController,
                          public TableViewDataSource,
                          public TableViewDelegate,
                          public ZvCalendarEditorDelegate {
public:
    /// The limit to one source holds in single selection only.
    ZvCalendarChooser(ChooserSelectionStyle selectionStyle, ChooserDisplayStyle displayStyle, EntityType entityType,
                      const Ref<ZvEventStore>& eventStore, const Ref<ZvSource>& limitedToSource = nullptr);
    /// For calendars of events.
    ZvCalendarChooser(ChooserSelectionStyle selectionStyle, ChooserDisplayStyle displayStyle,
                      const Ref<ZvEventStore>& eventStore);

    // Null if no delegate was set or it has gone since, so test the result on each use.
    Ref<ZvCalendarChooserDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvCalendarChooserDelegate> delegate) { _delegate = std::move(delegate); }

    ZvCalendarSet selectedCalendars() const;
    /// In multiple selection the delegate hears of it, changed or not.
    void setSelectedCalendars(const ZvCalendarSet& calendars);
    /// Null in multiple selection.
    Ref<ZvCalendar> selectedCalendar() const;
    /// For single selection. It loads the view, so it comes after the options.
    void setSelectedCalendar(const Ref<ZvCalendar>& calendar);

    // The options are read when the view loads.
    ChooserSelectionStyle selectionStyle() const { return _selectionStyle; }
    void setSelectionStyle(ChooserSelectionStyle style) { _selectionStyle = style; }
    EntityType entityType() const { return _entityType; }
    // Comes before the two refresh options, which look for accounts with calendars of this type.
    void setEntityType(EntityType type) { _entityType = type; }
    const Ref<ZvEventStore>& eventStore() const { return _eventStore; }
    // The two refresh options require a store, and judge the one that is set when they are called.
    void setEventStore(const Ref<ZvEventStore>& store) { _eventStore = store; }
    const Ref<ZvSource>& limitedToSource() const { return _limitedToSource; }
    void setLimitedToSource(const Ref<ZvSource>& source) { _limitedToSource = source; }
    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    // The table's colours are taken from it once, in `loadView`.
    void setStyleProvider(const Ref<ZvStyleProvider>& provider) { _styleProvider = provider; }
    ChooserMode chooserMode() const { return _chooserMode; }
    /// Import mode needs single selection.
    void setChooserMode(ChooserMode mode);
    bool showsWritableCalendarsOnly() const { return _showsWritableCalendarsOnly; }
    void setShowsWritableCalendarsOnly(bool shows) { _showsWritableCalendarsOnly = shows; }
    bool disableCalendarEditing() const { return _disableCalendarEditing; }
    void setDisableCalendarEditing(bool disables) { _disableCalendarEditing = disables; }
    bool showsDeclinedEventsSetting() const { return _showsDeclinedEventsSetting; }
    void setShowsDeclinedEventsSetting(bool shows) { _showsDeclinedEventsSetting = shows; }
    /// Whether a phone may be turned sideways.
    bool allowsRotation() const { return _allowsRotation; }
    void setAllowsRotation(bool allows) { _allowsRotation = allows; }
    bool allowsEdit() const { return _allowsEdit; }
    // Not allowed together with import mode, which is checked when the view loads.
    void setAllowsEdit(bool allows) { _allowsEdit = allows; }
    bool showsDoneButton() const { return _showsDoneButton; }
    // Done takes the first place, on the right, so leaving it out moves each of the other buttons
    // up by one.
    void setShowsDoneButton(bool shows) { _showsDoneButton = shows; }
    bool showsCancelButton() const { return _showsCancelButton; }
    void setShowsCancelButton(bool shows) { _showsCancelButton = shows; }
    /// These two stay off for a store without an account to refresh.
    bool showsRefreshButton() const { return _showsRefreshButton; }
    // Allowed in standard mode only, which is checked when the view loads.
    void setShowsRefreshButton(bool shows);
    bool allowsPullToRefresh() const { return _allowsPullToRefresh; }
    void setAllowsPullToRefresh(bool allows);

    /// Null until the view is loaded.
    const Ref<TableView>& tableView() const { return _tableView; }
    // With fewer than two groups the list counts as flat.
    const std::vector<Ref<ZvGroupInfo>>& groups() const { return _groups; }

    // Done and Cancel do nothing but tell the delegate, and can also be called from code. Without
    // a delegate they have no effect.
    void done();
    void cancel();
    // Asks the delegate to refresh and leaves the spinner alone; only a pull on the list sets the
    // timers that stop it.
    void refresh();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setEditingAnimated(bool editing, bool animated) override;
    Size preferredContentSize() override;
    InterfaceOrientationMask supportedInterfaceOrientations() override;

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    Ref<View> tableViewViewForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;
    float marginForTableView(const Ref<TableView>& tableView) override;
    void tableViewWillDisplayCellForRowAtIndexPath(const Ref<TableView>& tableView, const Ref<TableViewCell>& cell,
                                                   IndexPath indexPath) override;
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                               IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(const Ref<TableView>& tableView,
                                                           IndexPath indexPath) override;
    void calendarEditorDidCompleteWithAction(const Ref<ZvCalendarEditor>& editor, CalendarEditorAction action) override;

private:
    /// What an index path stands for.
    struct Row {
        // A fresh row is `None` with both references null, so look at the kind before using the
        // group or the calendar.
        enum class Kind { None, AllCalendars, WholeGroup, Calendar, AddCalendar, DeclinedEvents };

        Kind kind = Kind::None;
        Ref<ZvGroupInfo> group = nullptr;
        Ref<ZvCalendarInfo> info = nullptr;
    };
    // Declared by name only, which suffices for the return types below. Its definition must be
    // visible wherever those functions are defined or called.
    struct RowContent;

    // The view and its bars
    void _showStandardTitle();
    // Run it again whenever editing starts or stops, as Done and Cancel depend on that.
    void _installBarItems(bool animated);
    void _showToolbarIfNeeded();
    void _followAuthorization();
    void _tellDelegate(void (ZvCalendarChooserDelegate::*message)(const Ref<ZvCalendarChooser>&));

    // Refreshing
    bool _canEnableRefresh() const;
    void _pulledToRefresh();
    void _syncDidStartNotification();
    void _syncDidEndNotification();
    // Gives a sync 0.4 seconds to start, and ends the refresh if none does.
    void _endRefreshingSoon();
    // Needs the refresh control, so it may run only where pull-to-refresh is on.
    void _endRefreshing();

    // Loading and selection
    ZvCalendarSet _loadCalendars() const;
    Ref<ZvCalendar> _defaultCalendar() const;
    void _populateGroupsForCalendars(const ZvCalendarSet& calendars);
    void _setCalendars(const ZvCalendarSet& calendars);
    void _eventStoreChanged(const Notification& notification);
    void _reloadCalendars();
    ZvCalendarSet _listedCalendars() const;
    bool _isMultiple() const { return _selectionStyle == ChooserSelectionStyle::Multiple; }
    bool _allSelected() const;
    std::size_t _numSelectedGroups() const;
    void _applySelection();
    void _selectCalendarSelected(const Ref<ZvCalendarInfo>& info, bool selected);
    void _selectGroupSelected(const Ref<ZvGroupInfo>& group, bool selected);
    void _selectAllCalendarsAndStores(bool selected);
    void setCheckedRow(std::optional<IndexPath> row);

    // The table
    bool _listIsFlat() const { return _groups.size() < 2; }
    bool _tableShouldDisplayAllCalendarsSection() const;
    bool _tableShouldDisplayAllCellForGroup(const Ref<ZvGroupInfo>& group) const;
    bool _tableShouldDisplayNewCalendarCellForGroup(const Ref<ZvGroupInfo>& group) const;
    bool _shouldShowGroupNameInSection(int section) const;
    // The section for all calendars comes first when it is shown, and moves the groups down by
    // one: the first group is then in section 1, otherwise in section 0. Use this and not a fixed
    // number, since the answer can change with the state of the chooser.
    int _firstGroupSection() const { return _tableShouldDisplayAllCalendarsSection() ? 1 : 0; }
    int _declinedEventsSwitchSection() const;
    Ref<ZvGroupInfo> _groupInSection(int section) const;
    Row _rowAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> _indexPathForCalendar(const Ref<ZvCalendar>& calendar) const;
    bool _calendarAvailableForEditing(const Ref<ZvCalendarInfo>& info) const;
    RowContent _contentOfRow(const Row& row) const;
    RowContent _contentOfCalendarRow(const Row& row) const;
    void _applyCheckmarkImage(const Ref<TableViewCell>& cell) const;
    void declinedEventsSwitchChanged(const Ref<Switch>& sender);
    void _toggleRow(const Row& row);
    void _pushEditor(const Ref<ZvCalendarEditor>& editor);

    // Editing
    void _animateToMode(ChooserMode mode);
    /// Inserts or deletes the sections and rows that only the present mode has.
    void _changeRowsOfMode(bool inserts);

    // The constructor lists its initialisers in the order of these members, which is the order
    // they run in; keep the two in step.
    ChooserSelectionStyle _selectionStyle;
    EntityType _entityType;
    // May be null. The view then loads without observing anything, but neither refresh option can
    // be set.
    Ref<ZvEventStore> _eventStore;
    Ref<ZvSource> _limitedToSource;
    Ref<ZvStyleProvider> _styleProvider;
    // Weak, because the delegate is often the chooser's owner, and two strong references would
    // keep both alive for good.
    Weak<ZvCalendarChooserDelegate> _delegate;
    ChooserMode _chooserMode = ChooserMode::Standard;
    // Has no default, as the constructor derives it from the display style.
    bool _showsWritableCalendarsOnly;
    bool _disableCalendarEditing = false;
    bool _showsDeclinedEventsSetting = false;
    bool _allowsRotation = false;
    // This flag and the next three decide which bar items exist. Their places follow from the
    // order Done, Cancel, Edit, Refresh, so changing one flag can move the other buttons.
    bool _allowsEdit = false;
    bool _showsDoneButton = false;
    bool _showsCancelButton = false;
    // Both refresh flags are true only if an account to refresh was there when they were set; they
    // are not worked out again if the accounts change.
    bool _showsRefreshButton = false;
    bool _allowsPullToRefresh = false;

    // Sections and rows are counted from this list, so replacing it can make an index path kept
    // from before mean another row.
    std::vector<Ref<ZvGroupInfo>> _groups;
    ZvCalendarSet _selectedCalendarSet;
    // A position and not a calendar, so it has to be worked out anew when rows move. Empty while
    // no row is checked.
    std::optional<IndexPath> _checkedRow;

    // Kept apart from the controller's view: while access is denied the message view takes that
    // place, and the table waits here to be put back.
    Ref<TableView> _tableView;
    // Set exactly while it stands in for the table, which is how `_followAuthorization` knows
    // whether the swap has been made.
    Ref<AccessDeniedView> _accessDeniedView;
    // Null unless pull-to-refresh was allowed when the view loaded, so the end of a sync tests it
    // first.
    Ref<RefreshControl> _refreshControl;
    /// The number of syncs under way.
    int _refreshCounter = 0;
    // Short, started by a pull and by the end of the last sync, and cancelled when a sync starts.
    Subscription _refreshGraceTimer;
    // Runs for 30 seconds from a pull, and goes on through starting and ending syncs, so that the
    // spinner stops even if the counter never returns to 0.
    Subscription _refreshCapTimer;
    // Holds three subscriptions once the view has loaded, for the store's changes and for the
    // start and end of syncs, or none without a store.
    std::vector<Subscription> _observations;
    /// Serial, so that of two quick flips of a switch the later one wins.
    const Queue _settingsQueue = Queue::serial("calendar chooser settings");
};

} // namespace vesprane
