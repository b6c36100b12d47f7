/*
 * Keeps one cell controller for each attachment row and passes the table's requests for cells and
 * taps on to it. setEventStore rebuilds the list, offering the former controllers for reuse, and
 * has to run before the rows are counted. The controllers call back through their delegate, this
 * item, for the screen and the event they belong to.
 */
#include "vesprane/details/items/ZvEventAttachmentDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/CalendarAccountsController.h"

namespace vesprane {

void ZvEventAttachmentDetailItem::setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    ZvEventDetailItem::setEventStore(event, store);
    // The former controllers are detached first, so that one that is not taken over no longer
    // calls this item. Those taken over get their delegate back below.
    for (const auto& controller : _cellControllers)
        controller->setDelegate(nullptr);
    _cellControllers = ZvEventAttachmentCellController::cellControllersForAttachmentsGivenExistingControllers(
        event ? event->attachments() : std::vector<Ref<ZvAttachment>>(), _cellControllers);

    // The event is read only when there are controllers. A null event supplies no attachments, and
    // this order keeps it from being dereferenced.
    const auto calendar = _cellControllers.empty() ? nullptr : event->calendar();
    const bool isManaged =
        calendar && CalendarAccountsController::sharedInstance()->sourceIsManaged(calendar->source());
    for (const auto& controller : _cellControllers) {
        controller->setDelegate(this);
        controller->setSourceIsManaged(isManaged);
    }
}

// Null for an index outside the list: with two controllers, 0 and 1 are found, while -1 and 2 are
// not.
Ref<ZvEventAttachmentCellController> ZvEventAttachmentDetailItem::_controllerAtIndex(int index) const
{
    return index >= 0 && index < std::ssize(_cellControllers) ? _cellControllers[index] : nullptr;
}

Ref<TableViewCell> ZvEventAttachmentDetailItem::cellForSubitemAtIndex(int index)
{
    const auto controller = _controllerAtIndex(index);
    return controller ? controller->cell() : nullptr;
}

void ZvEventAttachmentDetailItem::eventViewControllerDidSelectSubitem(const Ref<ViewController>&, int index)
{
    if (const auto controller = _controllerAtIndex(index))
        controller->cellSelected();
}

Ref<ViewController> ZvEventAttachmentDetailItem::parentViewControllerForAttachmentCellController(
    const Ref<ZvEventAttachmentCellController>&)
{
    // The item has no screen of its own and asks its delegate for one; null when the delegate is
    // gone.
    const auto owner = delegate();
    return owner ? owner->viewControllerForEventItem(this) : nullptr;
}

} // namespace vesprane
