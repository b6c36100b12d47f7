#pragma once

#include "vesprane/reminders/ZvExpandingTextView.h"
#include "vesprane/reminders/ZvReminderEditItem.h"
#include "vesprane/reminders/ZvReminderInlineEditItemCell.h"

namespace vesprane {

/// A reminder's text that is typed straight into its row, which grows with it. A subclass says which text it is.
class ZvReminderInlineEditItem : public ZvReminderEditItem, public ZvExpandingTextViewDelegate {
public:
    ~ZvReminderInlineEditItem() override;

    virtual TableViewCellStyle cellStyle() const = 0;
    virtual std::string textFromReminder() const = 0;

    void setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store) override;
    bool isInline() const override { return true; }
    bool shouldPinKeyboard() const override { return false; }
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    void endInlineEditing() override;

    void textViewDidBeginEditing(const Ref<TextView>& textView) override;
    void textViewDidEndEditing(const Ref<TextView>& textView) override;
    void textViewDidChange(const Ref<TextView>&) override { notifyTextChanged(); }
    void textViewDidChangeContentHeight(const Ref<ZvExpandingTextView>& textView) override;

protected:
    /// Made once, on first use.
    virtual Ref<ZvReminderInlineEditItemCell> newCell();
    /// Null until a height or a cell has been asked for.
    const Ref<ZvReminderInlineEditItemCell>& cell() const { return _cell; }

private:
    const Ref<ZvReminderInlineEditItemCell>& _cellWithText();

    Ref<ZvReminderInlineEditItemCell> _cell;
    bool _isListeningToHeightChanges = false;
};

} // namespace vesprane
