/*
 * Runs a table of edit items with one section for each, and acts as the table's data source and
 * delegate, the items' delegate and the delegate of an action sheet. Items reach back through the
 * item delegate interface, to report a change or to get at the navigation controller and the
 * table. The calendar, the store and the style provider can be replaced while the editor lives,
 * whereas the entity type cannot. The object that hears how the editing ended is held weakly.
 */
#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableViewDelegate.h"
#include "vesprane/calendars/ZvCalendarEditorDelegate.h"
#include "vesprane/calendars/items/ZvCalendarEditItem.h"

namespace vesprane {

/// The screen that makes a calendar, or renames, recolours, shares, publishes and deletes one. It belongs in a
/// navigation controller. When the store refuses, it says so and stays open.
class ZvCalendarEditor : public ViewController,
                         public TableViewDataSource,
                         public TableViewDelegate,
                         public ActionSheetDelegate,
                         public ZvCalendarEditItemDelegate {
public:
    // The entity type is settled here for good, as its field is const. The calendar and the store
    // can still be replaced through their setters.
    ZvCalendarEditor(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& eventStore, EntityType entityType);
    /// For a new calendar in the source.
    ZvCalendarEditor(const Ref<ZvSource>& source, const Ref<ZvEventStore>& eventStore, EntityType entityType);

    // Null when no delegate was set or when it has since gone, so test the result before a call.
    Ref<ZvCalendarEditorDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvCalendarEditorDelegate> delegate) { _delegate = std::move(delegate); }
    /// Null for a new one until it is saved.
    const Ref<ZvCalendar>& calendar() const { return _calendar; }
    // Replaces the reference only: isNewCalendar() keeps its value and the items are not told from
    // here.
    void setCalendar(const Ref<ZvCalendar>& calendar) { _calendar = calendar; }
    // A flag of its own, not worked out from a null calendar, so the two have to be kept in step
    // by whoever sets them.
    bool isNewCalendar() const { return _isNewCalendar; }
    void setIsNewCalendar(bool isNew) { _isNewCalendar = isNew; }
    const Ref<ZvEventStore>& eventStore() const { return _eventStore; }
    void setEventStore(const Ref<ZvEventStore>& store);
    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    void setStyleProvider(const Ref<ZvStyleProvider>& provider);

    void done();
    void cancel();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    Size preferredContentSize() override;

    void calendarItemStartedEditing(const Ref<ZvCalendarEditItem>& item) override;
    int sectionForCalendarEditItem(const Ref<ZvCalendarEditItem>& item) override;
    // Items get here through their own navigationController(), which answers null once the editor
    // is gone.
    Ref<NavigationController> owningNavigationController() override { return navigationController(); }
    Ref<TableView> tableView() override { return _tableView; }

    // Follows the vector directly: three items give sections 0 to 2, and adding or removing one
    // changes the count at once, before the table has heard of it.
    int numberOfSectionsInTableView(const Ref<TableView>&) override { return static_cast<int>(_editItems.size()); }
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    Ref<View> tableViewViewForFooterInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex) override;

private:
    void _makeEditItems();
    void _setUpItem(const Ref<ZvCalendarEditItem>& item);
    bool _shouldShowDeleteButton() const;
    /// Whether the Delete row came or went with the account's constraints.
    bool _updateDeleteRow();
    void _remakeRows();
    Error _failureToTell(const Error& error) const;
    // Const, so it cannot put the result into _calendar itself; that is left to the caller.
    Ref<ZvCalendar> _makeCalendar() const;
    void _deleteClicked();
    void _deleteCalendar();
    void _observeStore();
    void _eventStoreChanged(const Notification& notification);
    void _complete(CalendarEditorAction action);

    Ref<ZvCalendar> _calendar;
    Ref<ZvSource> _source;
    Ref<ZvEventStore> _eventStore;
    const EntityType _entityType;
    // Has no default value, so each constructor must set it.
    bool _isNewCalendar;
    bool _hasCompleted = false;
    Weak<ZvCalendarEditorDelegate> _delegate;
    Ref<ZvStyleProvider> _styleProvider;

    Ref<TableView> _tableView;
    std::vector<Ref<ZvCalendarEditItem>> _editItems;
    Ref<ZvCalendarEditItem> _shareesItem;
    // Does not keep the sheet alive, so lock it and test for null before use.
    Weak<ActionSheet> _deleteSheet;
    Subscription _storeObservation;
    Subscription _localeObservation;
};

} // namespace vesprane
