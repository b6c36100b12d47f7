/*
 * Declares a page that is the data source and delegate of its own table, the shortener of its
 * cells and the delegate of the time zone picker. The edited dates, the optional zone and the
 * choice between start and end are the state; rows and picker are refreshed from them. A host sets
 * the values and display options, shows the page and reads the values back after
 * prepareValueForCommitAllowingAlert has returned true.
 */
#pragma once

#include "vesprane/core/cells/ZvPickerTableView.h"
#include "vesprane/editor/DateRows.h"
#include "vesprane/editor/ZvEditItemViewController.h"
#include "vesprane/editor/pages/ZvTimeZoneViewController.h"

namespace vesprane {

/// For a host that edits an event's dates on a page of their own: start, end, all-day and time zone above one picker.
class ZvEventDateEditItemViewController final : public ZvEditItemViewController,
                                                public TableViewDataSource,
                                                public ZvCellShortener,
                                                public ZvTimeZoneViewControllerDelegate,
                                                public ZvPickerTableViewDelegate {
public:
    /// It starts with the present hour.
    explicit ZvEventDateEditItemViewController(const Rect& frame = {});

    /// Wall-clock times, era to second.
    const DateComponents& startDate() const { return _dates.start; }
    // Sets the start alone; the end is not moved, so the order of the two setters does not matter.
    void setStartDate(DateComponents date);
    const DateComponents& endDate() const { return _dates.end; }
    void setEndDate(DateComponents date);
    bool isAllDay() const { return _dates.allDay; }
    // Also called by the switch in the rows. Once the view has loaded, it converts the dates,
    // updates the picker and adds or removes the time zone's row.
    void setAllDay(bool allDay);
    // May be empty, and is kept even while all-day dates hide its row.
    const std::optional<TimeZone>& timeZone() const { return _timeZone; }
    void setTimeZone(std::optional<TimeZone> zone);
    /// Both are set before the view loads.
    bool showsTimeZone() const { return _showsTimeZone; }
    void setShowsTimeZone(bool shows) { _showsTimeZone = shows; }
    bool showsAllDaySwitch() const { return _showsAllDaySwitch; }
    void setShowsAllDaySwitch(bool shows) { _showsAllDaySwitch = shows; }
    static std::string navigationTitle();

    void loadView() override;
    void viewDidLoad() override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double duration) override;
    bool prepareValueForCommitAllowingAlert(bool allowsAlert) override;
    bool fitsPopoverWhenKeyboardActive() override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    bool tableViewWantsHeaderForSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                               IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

    void shortenCell(const Ref<TableViewCell>& cell) override;
    void timeZoneViewControllerDidSelectTimeZone(const Ref<ZvTimeZoneViewController>& picker,
                                                 const TimeZone& timeZone) override;
    void timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>& picker) override;
    // A new interval can change the picker's date, so it is read again as if the user had turned
    // it.
    void pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>&) override { datePickerChanged(); }

private:
    // All-day dates have no time zone row. Both the cells and the header's height depend on this.
    bool _showsTimeZoneRow() const { return _showsTimeZone && !_dates.allDay; }
    // Built anew at each call from the current state, so an index is good only until that state
    // changes.
    std::vector<Ref<TableViewCell>> _cells() const;
    void _reload();
    void _updateRows();
    /// The heights of the start's and the end's rows in that table.
    std::pair<float, float> _measureDateRows(const Ref<TableView>& tableView);
    void _updateRowHeights();
    // Not a plain query: for a date row it also records the heights in _dateRowHeights.
    float _rowHeight(const Ref<TableView>& tableView, const Ref<TableViewCell>& cell);
    // Sets the picker from the dates, never the reverse; does nothing before the view loads.
    void _updatePicker(bool animated);
    void _reselectRow();
    void datePickerChanged();
    void _openTimeZonePicker();

    EditedDates _dates;
    std::optional<TimeZone> _timeZone;
    bool _showsTimeZone = false;
    bool _showsAllDaySwitch = true;
    /// The picker edits the start or else the end.
    bool _editsStart = true;
    // The order of the dates when the picker was last set to the start; decides whether a new
    // start goes through moveStartTo.
    bool _endWasBeforeStart = false;
    // Set by the first cell that runs out of room and not reset.
    bool _usesShortDates = false;
    // The cells themselves live here for the life of the page, so they can be compared by identity
    // and updated before the table exists.
    const DateRows _rows;
    /// What the date rows were last given.
    std::optional<std::pair<float, float>> _dateRowHeights;
    // Null until loadView, which is how the setters know that there is nothing to refresh yet.
    Ref<ZvPickerTableView> _contentView;
    // Kept as a member so that the observation lasts as long as the page.
    Subscription _localeObservation;
};

} // namespace vesprane
