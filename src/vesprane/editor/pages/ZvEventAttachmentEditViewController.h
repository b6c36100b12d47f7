/*
 * Stands between two delegate interfaces: the cell controllers ask the page for a parent view
 * controller and for the owning event, and the page answers the first itself and hands the second
 * to its own delegate. The attachments are given at construction and cannot be replaced later. The
 * delegate is set separately, and until then the owning event is null.
 */
#pragma once

#include "vesprane/details/attachments/ZvEventAttachmentCellController.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

// Declared early because the delegate's method takes the page, while the page in turn holds the
// delegate.
class ZvEventAttachmentEditViewController;

/// The owner of a list of attachments.
class ZvEventAttachmentEditViewControllerDelegate {
public:
    /// The event whose account downloads the files.
    virtual Ref<ZvEvent>
    owningEventForAttachmentEditViewController(const Ref<ZvEventAttachmentEditViewController>& page) = 0;

protected:
    // Protected and not virtual: an owner cannot be deleted through this interface, which only
    // borrows it.
    ~ZvEventAttachmentEditViewControllerDelegate() = default;
};

/// The page that lists all attachments of an event.
class ZvEventAttachmentEditViewController final : public ZvEditItemViewController,
                                                  public TableViewDataSource,
                                                  public ZvEventAttachmentCellControllerDelegate {
public:
    static constexpr float kRowHeight = 54;

    ZvEventAttachmentEditViewController(const Rect& frame, const std::vector<Ref<ZvAttachment>>& attachments,
                                        bool sourceIsManaged);

    // Gives null when no delegate was set or when it has been destroyed, so callers check the
    // result.
    Ref<ZvEventAttachmentEditViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvEventAttachmentEditViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

    void loadView() override;
    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

    Ref<ViewController>
    parentViewControllerForAttachmentCellController(const Ref<ZvEventAttachmentCellController>&) override
    {
        return this;
    }
    Ref<ZvEvent>
    owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) override;

private:
    // Const after construction, so the row count cannot drift from what the table was told.
    const ZvEventAttachmentCellController::List _controllers;
    Weak<ZvEventAttachmentEditViewControllerDelegate> _delegate;
};

} // namespace vesprane
