/*
 * Draws the row that switches the form between collapsed and expanded, and reports its selection
 * as a commit. The row does not change the form itself: the editor receives the commit, reads
 * visibilityToCommit and switches.
 */
#include "vesprane/reminders/ZvReminderChangeVisibilityEditItem.h"

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

namespace {

constexpr float kFontSize = 14;

} // namespace

bool ZvReminderChangeVisibilityEditItem::shouldAppearWithVisibility(EditItemVisibility visibility) const
{
    // A row that commits Expanded appears in the Collapsed form, where the two differ, and is left
    // out of the Expanded one.
    return visibilityToCommit() != visibility;
}

Ref<TableViewCell> ZvReminderChangeVisibilityEditItem::cellForSubitemAtIndexInSubsection(int subitem, int subsection)
{
    const auto cell = make<TableViewCell>();
    const bool showsMore = visibilityToCommit() == EditItemVisibility::Expanded;
    cell->textLabel()->setText(localized(showsMore ? "SHOW_MORE" : "SHOW_LESS", kReminderEditingTable));
    addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    return cell;
}

void ZvReminderChangeVisibilityEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell,
                                                                                       int subitem, int subsection)
{
    ZvReminderEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    cell->textLabel()->setFont(
        styleOf(styleProvider(), &ZvStyleProvider::defaultTextFont).value_or(Font::system(kFontSize)));
}

void ZvReminderChangeVisibilityEditItem::editorDidSelectSubitemInSubsection(const Editor&, int, int)
{
    // The row has a single subitem, so the commit names 0, 0 whatever was selected.
    notifySubitemDidCommitInSubsection(0, 0);
}

} // namespace vesprane
