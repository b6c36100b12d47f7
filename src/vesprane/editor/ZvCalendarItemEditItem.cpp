/*
 * Gives the fields of the editor their shared behaviour: styling rows, opening a row's page,
 * ending it and reporting to the editor. Selecting a row asks the subclass for a page, remembers
 * it, makes this item its delegate and pushes it. The page later reports its completion here,
 * which ends the editing, pops the page and forgets it. Saving goes through the same remembered
 * page first and then lets the subclass write what it still holds.
 */
#include "vesprane/editor/ZvCalendarItemEditItem.h"

#include "platform/tallix/objects/ZvCalendarItem.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/editor/EditorStyle.h"
#include "vesprane/editor/ZvCalendarItemEditor.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kRowHeight = 40;

/// Takes a page, and whatever it has pushed, off its stack. One that the user has left already takes no other along.
void popPage(const Ref<ViewController>& page)
{
    const auto navigation = page->navigationController();
    if (!navigation)
        return;
    const auto stack = navigation->viewControllers();
    // Popping to the page below removes this one and all above it: from editor, page, subpage only
    // the editor stays. A page at the bottom has nothing below it and is left in place.
    if (const auto place = std::ranges::find(stack, page); place != stack.end() && place != stack.begin())
        navigation->popToViewControllerAnimated(*(place - 1), true);
}

} // namespace

void ZvCalendarItemEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem,
                                                  const Ref<ZvEventStore>& store)
{
    // Must be read before the member is overwritten. Only the step from something to nothing
    // resets; going from null to null just refreshes.
    const bool isEmptied = _calendarItem && !calendarItem;
    _calendarItem = calendarItem;
    _store = store;
    if (isEmptied)
        reset();
    refreshFromCalendarItemAndStore();
}

bool ZvCalendarItemEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    return canBeConfiguredForCalendarConstraints(calendar);
}

float ZvCalendarItemEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int, int, float)
{
    return kRowHeight;
}

void ZvCalendarItemEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int, int)
{
    if (!_styleProvider)
        return;

    styleCellTexts(cell, _styleProvider);
    styleCellBackground(cell, _styleProvider);
    if (const auto color = _styleProvider->cellAccessoryDisclosureButtonColor())
        cell->setAccessoryTintColor(*color);
    // The image replaces only an existing disclosure indicator, so a cell needs its accessory type
    // before it is styled, as in makeDisclosureCell.
    if (cell->accessoryType() == TableViewCellAccessoryType::DisclosureIndicator) {
        if (const auto image = _styleProvider->cellAccessoryDisclosureIndicator())
            cell->setAccessoryView(make<ImageView>(image));
    }
}

Ref<TableViewCell> ZvCalendarItemEditItem::makeDisclosureCell(const std::string& title, const std::string& value,
                                                              int subitem, int subsection)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(value);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    return cell;
}

void ZvCalendarItemEditItem::editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection)
{
    // Without an editor, or before its view is loaded, the page is made with an empty frame.
    const Rect frame = editor && editor->isViewLoaded() ? editor->view()->frame() : Rect();
    if (const auto page = detailViewControllerWithFrameForSubitemAtIndexInSubsection(frame, subitem, subsection)) {
        // Remembered and given its delegate before the push, so that saving or a completion finds
        // the page from the moment it shows.
        _openPage = page;
        if (const auto editPage = as<ZvEditItemViewControllerProtocol>(page))
            editPage->setEditDelegate(this);
        if (const auto navigation = editor ? editor->navigationController() : nullptr)
            navigation->pushViewControllerAnimated(page, true);
    }
    // Sent for rows without a page too, since the editor learns from it which item is being
    // edited.
    notifyDidStartEditing();
}

bool ZvCalendarItemEditItem::editorShouldClearSelectionFromSubitemInSubsection(const Editor&, int subitem,
                                                                               int subsection)
{
    // A row that opens a page keeps its selection for now; a row edited in place gives it up at
    // once.
    return !usesDetailViewControllerForSubitemInSubsection(subitem, subsection);
}

bool ZvCalendarItemEditItem::saveAndDismissWithForce(bool force)
{
    // What the user chose on an open page is part of what is saved: the page ends as its own Done or Back ends it.
    bool ended = true;
    // A page that does not follow the protocol cannot be asked to end and so never holds up
    // saving. Force leaves the answer true, as the page has no say then.
    if (const auto page = as<ZvEditItemViewControllerProtocol>(_openPage)) {
        if (force)
            page->saveAndDismissWithExtremePrejudice();
        else
            ended = page->saveAndDismiss();
    }
    writePendingValue();
    return ended;
}

Ref<View> ZvCalendarItemEditItem::viewForActionSheet() const
{
    return _openPage ? _openPage->view() : nullptr;
}

void ZvCalendarItemEditItem::editItemViewControllerDidCompleteWithAction(const Ref<ViewController>& page,
                                                                         EditPageAction)
{
    // The page's action is not looked at: saved or cancelled, the page goes. It is forgotten last,
    // after the editor has heard of the end.
    notifyDidEndEditing();
    popPage(page);
    _openPage = nullptr;
}

void ZvCalendarItemEditItem::editItemViewControllerWantsKeyboardPinned(bool pinned)
{
    if (const auto editor = delegate())
        editor->editItemWantsKeyboardPinned(this, pinned);
}

void ZvCalendarItemEditItem::notifyDidStartEditing()
{
    if (const auto editor = delegate())
        editor->editItemDidStartEditing(this);
}

void ZvCalendarItemEditItem::notifyDidEndEditing()
{
    if (const auto editor = delegate())
        editor->editItemDidEndEditing(this);
}

void ZvCalendarItemEditItem::notifySubitemDidCommitInSubsection(int subitem, int subsection)
{
    if (const auto editor = delegate()) {
        // True for a row with a page makes the editor reload, because the cell under the page
        // still shows the old value. False for an inline row lets its cell and focus survive.
        editor->editItemDidCommitFromDetailViewController(
            this, usesDetailViewControllerForSubitemInSubsection(subitem, subsection));
    }
}

void ZvCalendarItemEditItem::notifyTextChanged()
{
    if (const auto editor = delegate())
        editor->editItemTextChanged(this);
}

void ZvCalendarItemEditItem::notifyRequiresHeightChange()
{
    if (const auto editor = delegate())
        editor->editItemRequiresHeightChange(this);
}

} // namespace vesprane
