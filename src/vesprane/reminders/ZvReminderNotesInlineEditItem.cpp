/*
 * Shows a reminder's notes as an inline text row and writes the typed text back when editing ends.
 * The base class makes the cell and gives it the common styling; the code here then adds the
 * label, the focus tag and the notes' own padding.
 */
#include "vesprane/reminders/ZvReminderNotesInlineEditItem.h"

#include "platform/tallix/objects/ZvReminder.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/editor/items/InlineText.h"

namespace vesprane {

std::string ZvReminderNotesInlineEditItem::textFromReminder() const
{
    return reminder() ? reminder()->notes() : std::string();
}

bool ZvReminderNotesInlineEditItem::shouldAppearWithVisibility(EditItemVisibility visibility) const
{
    return visibility == EditItemVisibility::Expanded || (reminder() && !reminder()->notes().empty());
}

Ref<ZvReminderInlineEditItemCell> ZvReminderNotesInlineEditItem::newCell()
{
    const auto made = ZvReminderInlineEditItem::newCell();
    made->textLabel()->setText(localized("NOTES", kGeneralTable));
    made->textView()->setTag(kNotesFocusTag);
    return made;
}

void ZvReminderNotesInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell,
                                                                                  int subitem, int subsection)
{
    ZvReminderInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    const auto inlineCell = as<ZvReminderInlineEditItemCell>(cell);
    // A cell of another type, or a style without a notes padding, keeps what the base call has
    // set.
    if (const auto padding = styleOf(styleProvider(), &ZvStyleProvider::editorNotesVerticalPadding);
        inlineCell && padding)
        inlineCell->setVerticalPadding(*padding);
}

bool ZvReminderNotesInlineEditItem::saveAndDismissWithForce(bool)
{
    // Without a cell there is no typed text, so the notes stay as they are; the commit is
    // announced and true returned either way.
    if (cell())
        reminder()->setNotes(cell()->textView()->text());
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
