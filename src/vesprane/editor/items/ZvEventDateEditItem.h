#pragma once

#include "platform/toolkit/controls/DatePicker.h"
#include "vesprane/editor/DateRows.h"
#include "vesprane/editor/ZvEventEditItem.h"
#include "vesprane/editor/pages/ZvTimeZoneViewController.h"

namespace vesprane {

/// The rows for all-day, start, end and time zone. Start and end open a picker under themselves; what is picked
/// reaches the event when the item commits. An end before the start is crossed out, and left for the store to refuse.
class ZvEventDateEditItem final : public ZvEventEditItem,
                                  public ZvTimeZoneViewControllerDelegate,
                                  public ZvCellShortener {
public:
    ZvEventDateEditItem();

    /// Both take effect at the next refresh.
    bool supportsTimeZone() const { return _supportsTimeZone; }
    void setSupportsTimeZone(bool supports) { _supportsTimeZone = supports; }
    bool showsAllDay() const { return _showsAllDay; }
    void setShowsAllDay(bool shows) { _showsAllDay = shows; }

    void refreshFromCalendarItemAndStore() override;
    bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar) override;
    bool requiresReconfigurationOnCommit() const override { return true; }
    bool isInline() const override { return true; }

    int numberOfSubitemsInSubsection(int) override { return static_cast<int>(_subitems().size()); }
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    bool editorCanSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    bool usesDetailViewControllerForSubitemInSubsection(int subitem, int subsection) override;
    void editorDidStartEditingItem(const Editor& editor, const Ref<ZvCalendarItemEditItem>& item) override;
    void endInlineEditing() override { _closePicker(); }
    bool saveAndDismissWithForce(bool force) override;

    void shortenCell(const Ref<TableViewCell>& cell) override;
    void timeZoneViewControllerDidSelectTimeZone(const Ref<ZvTimeZoneViewController>& picker,
                                                 const TimeZone& timeZone) override;
    void timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>& picker) override;

private:
    enum class Subitem { AllDay = 0, Start = 1, End = 2, TimeZone = 3, DatePicker = 4, None = 5 };

    /// Start and end each have their own, so that one can fade out while the other fades in.
    struct PickerRow {
        Ref<DatePicker> picker;
        Ref<TableViewCell> cell;
    };

    bool _showsTimeZoneRow() const { return _supportsTimeZone && !_dates.allDay; }
    /// The zone whose wall clock the dates are.
    TimeZone _eventZone() const;
    void _writeEvent();

    /// The heights of the start's and the end's rows in a table of that width.
    std::pair<float, float> _measureDateRows(float width);

    std::vector<Subitem> _subitems() const;
    Subitem _subitemAt(int row) const;
    /// Empty while the row does not show.
    std::vector<IndexPath> _rowOf(Subitem subitem) const;
    void _changeRows(const std::vector<IndexPath>& insertions, const std::vector<IndexPath>& deletions);
    void _updateRows();

    const PickerRow& _openPickerRow();
    void _openPicker(Subitem subitem);
    void _closePicker();
    void _updatePicker(bool animated);
    void _pickerChanged(const Ref<DatePicker>& picker);
    void _allDaySwitchChanged();
    void _pushTimeZonePicker();
    void _liftVeto();
    Ref<NavigationController> _navigationController();

    bool _supportsTimeZone = false;
    bool _showsAllDay = false;
    EditedDates _dates;
    std::optional<TimeZone> _timeZone;
    /// What the event was last known to hold. Only a difference from these is written, so nothing else can shift.
    EditedDates _committedDates;
    std::optional<TimeZone> _committedTimeZone;

    Subitem _selectedSubitem = Subitem::None;
    /// As the start's picker opened; the end then stays where it is while the start moves.
    bool _endWasBeforeStart = false;
    const DateRows _rows;
    /// The width that the table last asked heights for, and what the date rows were given.
    std::optional<float> _measuredWidth;
    std::optional<std::pair<float, float>> _dateRowHeights;
    PickerRow _startPicker;
    PickerRow _endPicker;
};

} // namespace vesprane
