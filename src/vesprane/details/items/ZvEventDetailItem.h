#pragma once

#include "platform/foundation/IndexPath.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"
#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

class ZvEventDetailItem;

/// The screen that shows detail items. The rows that an item names lie in its first section.
class ZvEventDetailItemDelegate {
public:
    using Rows = std::vector<IndexPath>;

    virtual void eventItemDidStartEditing(const Ref<ZvEventDetailItem>& item) = 0;
    virtual void eventItemDidEndEditing(const Ref<ZvEventDetailItem>& item) = 0;
    /// The item has changed the event.
    virtual void eventItemDidCommit(const Ref<ZvEventDetailItem>& item) = 0;
    /// The store refused to save what the item changed, which stays unsaved; the user has been told.
    virtual void eventItemSaveWasRefused(const Ref<ZvEventDetailItem>& item) = 0;
    /// The screen from which the item presents others.
    virtual Ref<ViewController> viewControllerForEventItem(const Ref<ZvEventDetailItem>& item) = 0;

    virtual void detailItemWantsRowReload(const Ref<ZvEventDetailItem>& item, IndexPath row) = 0;
    virtual void detailItemWantsRowInsertionsRowDeletionsRowReloads(const Ref<ZvEventDetailItem>& item,
                                                                    const Rows& insertions, const Rows& deletions,
                                                                    const Rows& reloads) = 0;
    virtual void detailItemWantsIndexPathsScrolledToVisible(const Ref<ZvEventDetailItem>& item, const Rows& rows) = 0;
    /// The cell is null for a row that is out of view.
    virtual void
    detailItemPerformActionsOnCellAtIndexPathActions(const Ref<ZvEventDetailItem>& item, IndexPath row,
                                                     const std::function<void(const Ref<TableViewCell>&)>& actions) = 0;

protected:
    ~ZvEventDetailItemDelegate() = default;
};

/// One aspect of an event on the details screen: whether it shows, its rows, and the pages that they open.
/// Only an item that has an event is asked to show anything.
class ZvEventDetailItem : public Object, public ZvEditItemViewControllerDelegate {
public:
    Ref<ZvEventDetailItemDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvEventDetailItemDelegate> delegate) { _delegate = std::move(delegate); }

    /// Whether a tap on a row begins an edit. It is off after `setEventStore`.
    bool allowsEditing() const { return _allowsEditing; }
    void setAllowsEditing(bool allows) { _allowsEditing = allows; }
    CellPosition cellPosition() const { return _cellPosition; }
    void setCellPosition(CellPosition position) { _cellPosition = position; }
    bool shouldIndent() const { return _shouldIndent; }
    void setShouldIndent(bool indents) { _shouldIndent = indents; }
    /// The width at which the rows will be shown, on which their number may depend.
    float rowWidth() const { return _rowWidth; }
    void setRowWidth(float width) { _rowWidth = width; }
    /// The page that the item has pushed, until that reports its end.
    const Ref<ViewController>& viewController() const { return _viewController; }
    void setViewController(const Ref<ViewController>& page) { _viewController = page; }

    /// Another event resets the item.
    virtual void setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store);
    /// Drops the cells, so that they are made again from the event as it is then.
    virtual void reset() {}
    /// Whether the item shows for its event in that calendar; `isPreview` for an event of a calendar file.
    virtual bool configureWithCalendarPreview(const Ref<ZvCalendar>& /*calendar*/, bool /*isPreview*/) { return true; }

    virtual int numberOfSubitems() { return 1; }
    virtual Ref<TableViewCell> cellForSubitemAtIndex(int /*index*/) { return nullptr; }
    /// 0 or less is the table's row height.
    virtual float defaultCellHeightForSubitemAtIndexForWidth(int index, float width);
    virtual void layoutCellsForWidthPosition(float width, CellPosition position);

    /// By default, whether the row has a disclosure indicator.
    virtual bool hasDetailViewControllerAtIndex(int index);
    virtual Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& /*frame*/, int /*index*/)
    {
        return nullptr;
    }
    /// By default pushes the row's page, if it has one.
    virtual void eventViewControllerDidSelectSubitem(const Ref<ViewController>& screen, int index);

    void notifyDidStartEditing();
    void notifyDidEndEditing();
    /// Also resets the item.
    void notifySubitemDidCommit(int index);

    /// False keeps the person at this item.
    virtual bool saveAndDismissWithForce(bool force);
    /// False without changes, and when the store refuses: the user is then told, and the changes stay unsaved.
    bool saveEvent();
    /// Going back from a page saves the event at once.
    void editItemViewControllerDidCompleteWithAction(const Ref<ViewController>& page, EditPageAction action) override;

protected:
    static constexpr int kIndentationLevel = 2;

    const Ref<ZvEvent>& event() const { return _event; }
    const Ref<ZvEventStore>& store() const { return _store; }

private:
    Ref<ZvEventStore> _store;
    Ref<ZvEvent> _event;
    Ref<ViewController> _viewController;
    bool _allowsEditing = false;
    bool _shouldIndent = false;
    Weak<ZvEventDetailItemDelegate> _delegate;
    CellPosition _cellPosition = CellPosition::Middle;
    float _rowWidth = 320;
};

} // namespace vesprane
