/*
 * Lists an event's attachments in one of two forms, chosen by their number. Up to three get rows
 * of their own, with cells and taps handled by cell controllers; from four on, a single row shows
 * the count and leads to a page with the list. A refresh has to come first, as it takes the
 * attachments and sets up the controllers that the row methods read. Controllers and page then
 * come back to this item, their delegate, for the event they belong to.
 */
#include "vesprane/editor/items/ZvEventAttachmentsEditItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

namespace {

constexpr std::size_t kMostRows = 3;

} // namespace

bool ZvEventAttachmentsEditItem::_isCondensed() const
{
    // Three attachments give three rows; four give one.
    return _attachments.size() > kMostRows;
}

void ZvEventAttachmentsEditItem::refreshFromCalendarItemAndStore()
{
    _attachments = event() ? event()->attachments() : std::vector<Ref<ZvAttachment>>();
    // Leaves _controllers as an earlier refresh filled it, so its size says nothing while the rows
    // are condensed.
    if (_isCondensed())
        return;
    // The old controllers go in with the new list so that they can be used again.
    _controllers = ZvEventAttachmentCellController::cellControllersForAttachmentsGivenExistingControllers(_attachments,
                                                                                                          _controllers);
    for (const auto& controller : _controllers)
        controller->setDelegate(this);
}

bool ZvEventAttachmentsEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>&) const
{
    // The calendar plays no part; what counts is whether there is a row to show.
    return _isCondensed() || !_controllers.empty();
}

int ZvEventAttachmentsEditItem::numberOfSubitemsInSubsection(int)
{
    return _isCondensed() ? 1 : static_cast<int>(_controllers.size());
}

float ZvEventAttachmentsEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection,
                                                                                         float width)
{
    return _isCondensed()
               ? ZvEventEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(subitem, subsection, width)
               : ZvEventAttachmentEditViewController::kRowHeight;
}

Ref<TableViewCell> ZvEventAttachmentsEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    if (_isCondensed()) {
        return makeDisclosureCell(localized("ATTACHMENTS", kGeneralTable),
                                  CalLocalizedStringForInteger(std::ssize(_attachments)));
    }
    // An index past the last controller gives null rather than a read beyond the list.
    return subitem < std::ssize(_controllers) ? _controllers[subitem]->cell() : nullptr;
}

void ZvEventAttachmentsEditItem::editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection)
{
    if (_isCondensed())
        ZvEventEditItem::editorDidSelectSubitemInSubsection(editor, subitem, subsection);
    else if (subitem < std::ssize(_controllers))
        _controllers[subitem]->cellSelected();
}

Ref<ViewController>
ZvEventAttachmentsEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    const auto calendar = event()->calendar();
    // An event without a calendar counts as not managed.
    const bool isManaged =
        calendar && CalendarAccountsController::sharedInstance()->sourceIsManaged(calendar->source());
    const auto page = make<ZvEventAttachmentEditViewController>(frame, event()->attachments(), isManaged);
    page->setDelegate(this);
    return page;
}

Ref<ViewController>
ZvEventAttachmentsEditItem::parentViewControllerForAttachmentCellController(const Ref<ZvEventAttachmentCellController>&)
{
    const auto editor = delegate();
    return editor ? editor->viewControllerForEditItem(this) : nullptr;
}

Ref<ZvEvent>
ZvEventAttachmentsEditItem::owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>&)
{
    return event();
}

Ref<ZvEvent>
ZvEventAttachmentsEditItem::owningEventForAttachmentEditViewController(const Ref<ZvEventAttachmentEditViewController>&)
{
    return event();
}

} // namespace vesprane
