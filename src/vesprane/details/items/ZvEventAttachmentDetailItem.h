/*
 * Declares the item that lists an event's attachments, one row to a cell controller, and that
 * serves as the delegate of those controllers.
 */
#pragma once

#include "vesprane/details/attachments/ZvEventAttachmentCellController.h"
#include "vesprane/details/items/ZvEventDetailItem.h"

namespace vesprane {

/// A row for each of the event's attachments that can be viewed.
class ZvEventAttachmentDetailItem final : public ZvEventDetailItem, public ZvEventAttachmentCellControllerDelegate {
public:
    /// Cancels the downloads that are running.
    void setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store) override;
    // Depends on the controllers that setEventStore made, not on the calendar passed in, so the
    // event must be set first.
    bool configureWithCalendarPreview(const Ref<ZvCalendar>&, bool) override { return !_cellControllers.empty(); }
    int numberOfSubitems() override { return static_cast<int>(_cellControllers.size()); }
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    // A fixed height spares the table from making cells in order to measure them.
    float defaultCellHeightForSubitemAtIndexForWidth(int, float) override { return kAttachmentRowHeight; }
    // Marks each row as one that opens something. The tap itself goes through
    // eventViewControllerDidSelectSubitem to the row's controller.
    bool hasDetailViewControllerAtIndex(int) override { return true; }
    void eventViewControllerDidSelectSubitem(const Ref<ViewController>& screen, int index) override;

    Ref<ViewController>
    parentViewControllerForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) override;
    Ref<ZvEvent> owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>&) override
    {
        return event();
    }

private:
    Ref<ZvEventAttachmentCellController> _controllerAtIndex(int index) const;

    // In row order: the index of a subitem is the index in this list.
    ZvEventAttachmentCellController::List _cellControllers;
};

} // namespace vesprane
