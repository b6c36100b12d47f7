#pragma once

#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// For a table's delegate that must know when the table is reloading.
class ZvCalendarItemEditorTableViewDelegate {
public:
    virtual void tableViewDidStartReload(const Ref<TableView>& tableView) = 0;
    virtual void tableViewDidFinishReload(const Ref<TableView>& tableView) = 0;

protected:
    ~ZvCalendarItemEditorTableViewDelegate() = default;
};

/// The item editor's table.
class ZvCalendarItemEditorTableView final : public TableView {
public:
    explicit ZvCalendarItemEditorTableView(const Rect& frame) : TableView(frame, TableViewStyle::Grouped) {}

    void reloadData() override;
    /// Notes that are being typed always go to the top, where the keyboard leaves them the most room.
    void scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath indexPath, TableViewScrollPosition position,
                                                        bool animated) override;
};

} // namespace vesprane
