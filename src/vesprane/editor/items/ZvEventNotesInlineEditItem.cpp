/*
 * Builds the notes cell at the first request, fills it from the event, and writes the text back on
 * saving if it has changed.
 */
#include "vesprane/editor/items/ZvEventNotesInlineEditItem.h"

#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

namespace {

constexpr float kRowHeight = 183;

} // namespace

float ZvEventNotesInlineEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int, int, float)
{
    return kRowHeight;
}

Ref<TableViewCell> ZvEventNotesInlineEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    // The notes are read only here, so asking again for the cell keeps what was typed.
    if (!_cell) {
        _cell = make<CalendarNotesCell>();
        _cell->setPlaceholder(localized("NOTES", kGeneralTable));
        const auto& textView = _cell->textView();
        textView->setText(event()->notes());
        textView->setTextColor(Color::defaultText());
        textView->setDelegate(this);
        textView->setTag(kNotesFocusTag);
        // Taken from the view and not from the event, so both sides of the later comparison come
        // from the same place.
        _shown.remember(textView->text());
    }
    return _cell;
}

bool ZvEventNotesInlineEditItem::saveAndDismissWithForce(bool)
{
    if (_cell && _shown.takeChange(_cell->textView()->text()))
        event()->setNotes(_cell->textView()->text());
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
