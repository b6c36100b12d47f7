#pragma once

#include "vesprane/core/cells/ZvCellShortener.h"
#include "vesprane/core/items/RepeatTypes.h"
#include "vesprane/editor/ZvCalendarItemEditItem.h"

namespace vesprane {

class PreferencesValueCell;

/// The rows that say how an event or a reminder repeats, and until when. A subclass says what the rule counts from.
class ZvCalendarItemRecurrenceEditItem : public ZvCalendarItemEditItem, public ZvCellShortener {
public:
    virtual std::optional<Date> recurrenceDate() const = 0;
    virtual std::optional<TimeZone> recurrenceTimeZone() const = 0;
    virtual std::optional<Date> minRecurrenceEndDate() const = 0;
    /// An end date as the end row shows it.
    virtual std::string stringForDate(Date date) const = 0;

    void refreshFromCalendarItemAndStore() override;
    void reset() override;
    bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar) override;
    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    int numberOfSubitemsInSubsection(int subsection) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;
    /// False, with an alert, for a way of repeating that the calendar's account cannot hold.
    bool editItemViewControllerCommitNotify(const Ref<ViewController>& page, bool notify);
    void shortenCell(const Ref<TableViewCell>& cell) override;

private:
    void writePendingValue() override;
    void _readRules();
    Ref<TableViewCell> _endRow();
    Ref<ViewController> _makeTypePage(const Rect& frame) const;
    Ref<ViewController> _makeEndPage(const Rect& frame) const;
    bool _validateRepeatType(RepeatType type);
    void _writeRepeatType(RepeatType type);
    void _writeRepeatEnd();

    RepeatType _repeatType = RepeatType::Never;
    /// The user has chosen a monthly rule, whose days were worked out from the start as it was then.
    bool _followsDayOfMonth = false;
    std::optional<Date> _repeatEnd;
    std::optional<Date> _committedRepeatEnd;
    std::string _customDescription;
    Ref<PreferencesValueCell> _endCell;
    bool _endIsShortened = false;
};

} // namespace vesprane
