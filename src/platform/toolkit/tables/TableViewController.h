#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableView.h"

namespace toolkit {

/// A screen that is one table, of which it is the data source and the delegate. The table avoids the keyboard.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain) : _style(style) {}

    /// Loads the view. The table stays the last one that was the view, should another view take its place.
    Ref<TableView> tableView();
    void setView(const Ref<View>& view) override;
    void loadView() override;
    void viewWillAppear(bool animated) override;

    bool clearsSelectionOnViewWillAppear() const { return _clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool clears) { _clearsSelection = clears; }

    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int /*section*/) override { return 0; }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath) override { return nullptr; }

private:
    const TableViewStyle _style;
    Ref<TableView> _table;
    bool _clearsSelection = true;
};

} // namespace toolkit
