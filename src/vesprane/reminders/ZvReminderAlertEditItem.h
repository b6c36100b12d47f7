#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "platform/tallix/objects/ZvAlarm.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "vesprane/reminders/ZvReminderEditItem.h"
#include "vesprane/reminders/ZvReminderLocationPicker.h"
#include "vesprane/reminders/ZvReminderLocationPickerModel.h"

namespace toolkit {
class DatePicker;
class ImageView;
class Label;
class Switch;
} // namespace toolkit

namespace vesprane {

class ZvReminderDueDateEditItem;
class ZvReminderRecurrenceEditItem;

/// The remind-me block of the reminder editor: an alarm on a day, with the due date and repeat rows nested under it,
/// and an alarm on arriving at or leaving a place. It writes the reminder's one alarm, keeps the due date in step with
/// it where the two belonged together, and holds Done back while a place has no coordinates.
class ZvReminderAlertEditItem final : public ZvReminderEditItem,
                                      public ZvReminderLocationPickerModelDelegate,
                                      public ZvReminderLocationPickerDelegate,
                                      public AlertViewDelegate {
public:
    ZvReminderAlertEditItem();
    ~ZvReminderAlertEditItem() override;

    // What the rows show. The setters change neither the table nor the reminder: the rows follow at the next refresh.

    Date date() const { return _date; }
    void setDate(Date date);
    const Ref<ZvStructuredLocation>& structuredLocation() const { return _structuredLocation; }
    /// Keeps a copy of the place and selects it among the candidates.
    void setStructuredLocation(const Ref<ZvStructuredLocation>& location);
    bool isOnADay() const { return _isOnADay; }
    void setIsOnADay(bool onADay);
    bool isAtALocation() const { return _isAtALocation; }
    void setIsAtALocation(bool atALocation);
    AlarmProximity alarmProximity() const { return _alarmProximity; }
    void setAlarmProximity(AlarmProximity proximity) { _alarmProximity = proximity; }
    /// Whether the reminder's list can hold alarms at a place.
    bool showsLocation() const { return _showsLocation; }
    void setShowsLocation(bool shows) { _showsLocation = shows; }
    /// Whether the place rows show: the list can hold them and the device can watch places.
    bool isShowingLocation() const;

    /// Shared with the location picker; made on first use.
    const Ref<ZvReminderLocationPickerModel>& locationPickerModel();

    // The edit item

    void setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store) override;
    void setDelegate(Weak<ZvCalendarItemEditItemDelegate> delegate) override;
    void setStyleProvider(const Ref<ZvStyleProvider>& provider) override;
    void reset() override;
    void refreshFromCalendarItemAndStore() override;
    bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar) override;
    void applicationDidResume() override;

    int numberOfSubsections() override;
    int numberOfSubitemsInSubsection(int subsection) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    Ref<View> footerView() override;
    float footerHeightForWidth(float width) override;

    bool usesDetailViewControllerForSubitemInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

    bool editorCanSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    bool editorShouldClearSelectionFromSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    void editorDidDeselectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    void editorDidScroll(const Editor& editor) override;
    void editorDidStartEditingItem(const Editor& editor, const Ref<ZvCalendarItemEditItem>& item) override;

    // The candidates and the picker

    void locationPickerModelDidChangeSelection(const Ref<ZvReminderLocationPickerModel>& model) override;
    void locationPickerModelDidUpdateCurrentLocation(const Ref<ZvReminderLocationPickerModel>& model) override;
    void locationPickerModelDidUpdateMeCardItem(const Ref<ZvReminderLocationPickerModel>& model, int index) override;
    void locationPickerModelDidUpdateCustomLocation(const Ref<ZvReminderLocationPickerModel>& model) override;
    void locationPickerModelDidEncounterError(const Ref<ZvReminderLocationPickerModel>& model,
                                              const std::optional<Error>& error) override;
    void locationPickerRequiresHeightChange(const Ref<ZvReminderLocationPicker>& picker) override;

    // The Wi-Fi prompt

    void alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int buttonIndex) override;

private:
    // Reading and writing the reminder
    Date _defaultDate() const;
    std::optional<Date> _alarmDateOfAlarm(const Ref<ZvAlarm>& alarm) const;
    DateComponents _componentsOfDate(Date date) const;
    bool _showsDueDate() const;
    bool _showsRecurrence() const;
    void _updateReminderFromInlineSubitemInSubsection(int subitem, int subsection);
    void _cleanupAndCommitFromSubitemInSubsectionWasAllDay(int subitem, int subsection, bool wasAllDay);
    /// Takes from the reminder what a change of its due date left without meaning.
    void _cleanupAfterDueDateChangeWasAllDay(bool wasAllDay);

    // Rows

    /// The rows below each switch, as the table was last told of them.
    struct Rows {
        bool date = false;
        int due = 0;
        int recurrence = 0;
        bool place = false;

        int dueOffset() const { return date ? 2 : 1; }
        int recurrenceOffset() const { return dueOffset() + due; }
        int dayRowCount() const { return recurrenceOffset() + recurrence; }
        bool operator==(const Rows&) const = default;
    };
    Rows _rowsOfState();
    /// Brings the rows in line with what the item now holds and tells the table of every row that came or went.
    void _updateRows();
    bool _isDueRow(int subitem, int subsection) const;
    bool _isRecurrenceRow(int subitem, int subsection) const;
    using SwitchHandler = void (ZvReminderAlertEditItem::*)(const Ref<Switch>&);
    Ref<TableViewCell> _switchCell(const std::string& title, bool on, SwitchHandler changed);
    Ref<TableViewCell> _dateCell();
    Ref<TableViewCell> _locationCell();
    Ref<TableViewCell> _proximityCell(AlarmProximity proximity);
    Ref<TableViewCell> _cellForProximity(AlarmProximity proximity) const;
    void _setCellChecked(const Ref<TableViewCell>& cell, bool checked) const;
    void _updateDateCell();
    void _updateLocationCell();
    Ref<View> _spinnerView();
    Ref<View> _chevronView();

    // Changes
    void _onADaySwitchChanged(const Ref<Switch>& control);
    void _atALocationSwitchChanged(const Ref<Switch>& control);
    void _setIsOnADayUpdateTableAnimateDatePickerUpdateReminder(bool onADay, bool updateTable, bool animate,
                                                                bool updateReminder);
    void _setIsAtALocationUpdateTableUpdateReminder(bool atALocation, bool updateTable, bool updateReminder);
    void _setDateUpdateTableUpdateReminder(Date date, bool updateTable, bool updateReminder);
    void _datePickerChanged(const Ref<DatePicker>& picker);
    void _selectProximity(AlarmProximity proximity);
    void _selectedItemChangedInModel();
    void _pushLocationPicker();
    void _requestDoneButtonDisabled(bool disabled);
    void _endDatePickingAnimated(bool animated);
    void _deselectDateRow();

    // The footer and the Wi-Fi prompt
    void _updateFooterStringAndUpdateHeight(bool updateHeight);
    void _updateFooterString() { _updateFooterStringAndUpdateHeight(true); }
    std::optional<std::string> _locationWarning() const;
    void _showFooterText();
    void _showWifiAlertIfNecessary();

    Ref<ZvReminderDueDateEditItem> _dueDateItem;
    Ref<ZvReminderRecurrenceEditItem> _recurrenceItem;
    bool _locationAlertsAvailable = false;

    bool _showsLocation = false;
    bool _isOnADay = false;
    bool _isAtALocation = false;
    Date _date;
    Ref<ZvStructuredLocation> _structuredLocation;
    AlarmProximity _alarmProximity = AlarmProximity::None;

    /// The only source of the rows that the table is given: it changes together with telling the table.
    Rows _rows;
    /// The pages of the nested rows, told apart by what made them, since their rows may move while they show.
    Weak<ViewController> _duePage;
    Weak<ViewController> _recurrencePage;
    /// A due date that the reminder had apart from its alarm: the alarm neither moves it nor takes it away.
    std::optional<DateComponents> _dueDateOfItsOwn;
    bool _allowsRecurrence = true;
    bool _dontRefreshInnerEditItems = false;
    bool _ignoreLocationPickerModelSelectionChanges = false;
    bool _isDateRowSelected = false;
    Ref<ZvReminderLocationPickerModel> _locationPickerModel;

    Ref<TableViewCell> _dateCell_;
    Ref<TableViewCell> _locationCell_;
    Ref<TableViewCell> _onArrivalCell;
    Ref<TableViewCell> _onExitCell;
    Ref<View> _spinnerView_;
    Ref<View> _chevronView_;

    std::optional<std::string> _footerString;
    Ref<View> _footerView;
    Ref<Label> _footerLabel;
    Size _lastSeenFooterSize;
    Ref<AlertView> _wifiDisabledAlert;
};

} // namespace vesprane
