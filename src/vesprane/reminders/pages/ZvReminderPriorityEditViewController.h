#pragma once

#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// The page that chooses among none, low, medium and high. A choice reaches the reminder when the page ends.
class ZvReminderPriorityEditViewController final : public ZvEditItemViewController, public TableViewDataSource {
public:
    explicit ZvReminderPriorityEditViewController(const Rect& frame = {},
                                                  const Ref<ZvStyleProvider>& styleProvider = nullptr);
    ~ZvReminderPriorityEditViewController() override;

    /// Kept as it is, even a value between the levels, until a level is chosen.
    int priority() const { return _priority; }
    void setPriority(int priority) { _priority = priority; }

    void loadView() override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    int _priority = 0;
    Ref<TableView> _table;
};

} // namespace vesprane
