#include "vesprane/reminders/ZvReminderInlineEditItem.h"

#include "platform/toolkit/controls/Label.h"
#include "vesprane/editor/items/InlineText.h"

#include <algorithm>

namespace vesprane {

ZvReminderInlineEditItem::~ZvReminderInlineEditItem()
{
    if (_cell)
        _cell->textView()->setDelegate(nullptr);
}

Ref<ZvReminderInlineEditItemCell> ZvReminderInlineEditItem::newCell()
{
    const auto made = make<ZvReminderInlineEditItemCell>(cellStyle());
    made->setSelectionStyle(TableViewCellSelectionStyle::None);
    addStylingToCellForSubitemAtIndexInSubsection(made, 0, 0);
    return made;
}

const Ref<ZvReminderInlineEditItemCell>& ZvReminderInlineEditItem::_cellWithText()
{
    if (!_cell) {
        _cell = newCell();
        _cell->textView()->setText(textFromReminder());
    }
    return _cell;
}

void ZvReminderInlineEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem,
                                                    const Ref<ZvEventStore>& store)
{
    const bool isAnother = calendarItem != this->calendarItem();
    ZvReminderEditItem::setCalendarItemStore(calendarItem, store);
    // Text being typed is kept through a reload for the reminder that it was typed for, and for no other.
    if (isAnother && _cell)
        _cell->textView()->setText(textFromReminder());
}

float ZvReminderInlineEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection,
                                                                                       float width)
{
    const float base =
        ZvReminderEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(subitem, subsection, width);
    return std::max(base, _cellWithText()->heightNeededForContentWidth(width));
}

Ref<TableViewCell> ZvReminderInlineEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    const auto& made = _cellWithText();
    // What is being typed reaches the reminder only when the row is committed; until then it is the newer text.
    if (!made->textView()->isFirstResponder())
        made->textView()->setText(textFromReminder());
    made->textView()->setDelegate(this);
    return made;
}

void ZvReminderInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell,
                                                                             int subitem, int subsection)
{
    ZvReminderEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    const auto inlineCell = as<ZvReminderInlineEditItemCell>(cell);
    if (!inlineCell)
        return;

    const auto& provider = styleProvider();
    const auto& textView = inlineCell->textView();
    textView->setFont(styleOf(provider, &ZvStyleProvider::defaultTextFont).value_or(Font::preferred(TextStyle::Body)));
    if (const auto color = styleOf(provider, &ZvStyleProvider::defaultTextColor))
        textView->setTextColor(*color);
    textView->setBackgroundColor(styleOf(provider, &ZvStyleProvider::cellBackgroundColor).value_or(Color::clear()));
}

void ZvReminderInlineEditItem::endInlineEditing()
{
    if (_cell)
        _cell->textView()->resignFirstResponder();
}

void ZvReminderInlineEditItem::textViewDidBeginEditing(const Ref<TextView>& textView)
{
    _isListeningToHeightChanges = true;
    beginInlineEditing(*this, textView);
}

void ZvReminderInlineEditItem::textViewDidEndEditing(const Ref<TextView>&)
{
    _isListeningToHeightChanges = false;
    setSelectedResponder(nullptr);
    notifyDidEndEditing();
}

void ZvReminderInlineEditItem::textViewDidChangeContentHeight(const Ref<ZvExpandingTextView>&)
{
    // Text set from the reminder, and layout, are no reason to measure the table again.
    if (_isListeningToHeightChanges)
        notifyRequiresHeightChange();
}

} // namespace vesprane
