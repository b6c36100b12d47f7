/*
 * Lets the user type a comment to an invitation and saves it when editing ends. The item is the
 * text field's delegate, and it withdraws from that role before it lets go of a cell, so that a
 * discarded field cannot write to the event.
 */
#include "vesprane/details/items/ZvEventCommentDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/details/cells/ZvEventDetailCommentCell.h"

namespace vesprane {

void ZvEventCommentDetailItem::reset()
{
    const auto cell = as<ZvEventDetailCommentCell>(existingCell());
    // The cell survives only for the same event. If the item has moved to another event, the cell
    // goes even in the middle of typing.
    if (cell && cell->event() == event() && cell->editableTextField()->isEditing())
        return;
    if (cell)
        cell->editableTextField()->setDelegate(nullptr);
    SingleRowDetailItem::reset();
}

bool ZvEventCommentDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool)
{
    const bool shows = calendar && calendar->constraints().supportsResponseComments && event()->canBeRespondedTo() &&
                       event()->actionsState() == ActionsState::Allowed;
    if (!shows && existingCell()) {
        // The order matters: with the delegate still set, ending the editing would call
        // textFieldDidEndEditing and save. Editing must also end before reset, which would
        // otherwise keep the cell.
        existingCell()->editableTextField()->setDelegate(nullptr);
        existingCell()->endEditing();
        reset();
    }
    return shows;
}

Ref<TableViewCell> ZvEventCommentDetailItem::makeCell()
{
    const auto cell = make<ZvEventDetailCommentCell>(event(), true);
    cell->editableTextField()->setDelegate(this);
    return cell;
}

void ZvEventCommentDetailItem::textFieldDidEndEditing(const Ref<TextField>& field)
{
    // The text is put on the event before the save, and the table hears of it last.
    event()->setResponseComment(field->text());
    saveEvent();
    notifySubitemDidCommit(0);
}

} // namespace vesprane
