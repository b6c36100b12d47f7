/*
 * Joins two independent items into one section, with the link as row 0 and the notes as row 1.
 * Whatever the section is given, such as the event, the delegate or the responder, is passed on to
 * both rows. Each row sees itself as a lone item, so calls for a row arrive there as subitem 0 of
 * subsection 0.
 */
#include "vesprane/editor/items/ZvEventURLAndNotesInlineEditItem.h"

#include "vesprane/editor/items/ZvEventNotesInlineEditItem.h"
#include "vesprane/editor/items/ZvEventURLInlineEditItem.h"

namespace vesprane {

ZvEventURLAndNotesInlineEditItem::ZvEventURLAndNotesInlineEditItem()
    : _rows{make<ZvEventURLInlineEditItem>(), make<ZvEventNotesInlineEditItem>()}
{
}

void ZvEventURLAndNotesInlineEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& item,
                                                            const Ref<ZvEventStore>& store)
{
    // The fields are filled only when they are made, and must not go on showing another event.
    if (item != calendarItem())
        reset();
    // Comes after the comparison above, which needs the previous item.
    ZvEventEditItem::setCalendarItemStore(item, store);
    for (const auto& row : _rows)
        row->setCalendarItemStore(item, store);
}

void ZvEventURLAndNotesInlineEditItem::reset()
{
    for (const auto& row : _rows)
        row->reset();
}

void ZvEventURLAndNotesInlineEditItem::setDelegate(Weak<ZvCalendarItemEditItemDelegate> delegate)
{
    // The rows get the same delegate, so they report to it directly and not through this item.
    ZvEventEditItem::setDelegate(delegate);
    for (const auto& row : _rows)
        row->setDelegate(delegate);
}

void ZvEventURLAndNotesInlineEditItem::setSelectedResponder(const Ref<Responder>& responder)
{
    ZvEventEditItem::setSelectedResponder(responder);
    for (const auto& row : _rows)
        row->setSelectedResponder(responder);
}

float ZvEventURLAndNotesInlineEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int,
                                                                                               float width)
{
    // A row outside 0 and 1 gets no height here, and no cell below.
    return _hasRow(subitem) ? _rows[subitem]->defaultCellHeightForSubitemAtIndexInSubsectionForWidth(0, 0, width) : 0;
}

Ref<TableViewCell> ZvEventURLAndNotesInlineEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    return _hasRow(subitem) ? _rows[subitem]->cellForSubitemAtIndexInSubsection(0, 0) : nullptr;
}

bool ZvEventURLAndNotesInlineEditItem::saveAndDismissWithForce(bool force)
{
    bool saved = false;
    // The |= does not short-circuit, so the notes are saved even when the link has already
    // returned true.
    for (const auto& row : _rows)
        saved |= row->saveAndDismissWithForce(force);
    return saved;
}

} // namespace vesprane
