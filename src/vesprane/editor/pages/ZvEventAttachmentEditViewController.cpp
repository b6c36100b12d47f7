/*
 * Shows one table row for each cell controller and leaves the row's content and the response to a
 * tap to that controller. The controllers are made once, in the constructor, so a row number keeps
 * meaning the same controller for the page's whole life. When a controller needs the event that
 * owns its attachment it asks this page, which passes the question on to its own delegate.
 */
#include "vesprane/editor/pages/ZvEventAttachmentEditViewController.h"

#include "platform/toolkit/navigation/NavigationItem.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

ZvEventAttachmentEditViewController::ZvEventAttachmentEditViewController(
    const Rect& frame, const std::vector<Ref<ZvAttachment>>& attachments, bool sourceIsManaged)
    : ZvEditItemViewController(frame),
      _controllers(
          ZvEventAttachmentCellController::cellControllersForAttachmentsGivenExistingControllers(attachments, {}))
{
    setTitle(localized("ATTACHMENTS", kGeneralTable));
    for (const auto& controller : _controllers) {
        controller->setSourceIsManaged(sourceIsManaged);
        controller->setDelegate(this);
    }
}

void ZvEventAttachmentEditViewController::loadView()
{
    loadGroupedTable(this)->setRowHeight(kRowHeight);
}

void ZvEventAttachmentEditViewController::viewDidLoad()
{
    // A page that was pushed keeps its back button. A modal one has Done instead, which ends it
    // through saveAndDismiss.
    if (!modal())
        return;
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setRightBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Done, weakly(this, &ZvEditItemViewController::saveAndDismiss)));
}

int ZvEventAttachmentEditViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_controllers.size());
}

Ref<TableViewCell> ZvEventAttachmentEditViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                       IndexPath indexPath)
{
    return _controllers.at(indexPath.row)->cell();
}

void ZvEventAttachmentEditViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                                           IndexPath indexPath)
{
    // The controller acts first; the highlight is then cleared, since a row here is a button and
    // not a lasting choice.
    _controllers.at(indexPath.row)->cellSelected();
    tableView->clearSelectionAnimated(true);
}

Ref<ZvEvent>
ZvEventAttachmentEditViewController::owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>&)
{
    // The delegate is held weakly and may be unset or gone by now; the controller then gets null.
    const auto owner = delegate();
    return owner ? owner->owningEventForAttachmentEditViewController(this) : nullptr;
}

} // namespace vesprane
