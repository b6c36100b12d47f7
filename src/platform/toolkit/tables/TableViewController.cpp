/*
 * Makes a table the view of its controller, whichever way the view arrives. loadView builds one
 * and hands it to setView, the one place that remembers the table and makes this controller its
 * data source and delegate.
 */
#include "platform/toolkit/tables/TableViewController.h"

#include "platform/toolkit/views/Application.h"

namespace toolkit {

Ref<TableView> TableViewController::tableView()
{
    view();
    return _table;
}

void TableViewController::setView(const Ref<View>& view)
{
    if (const auto table = as<TableView>(view); table && table != _table) {
        _table = table;
        // A source or delegate that the table already has is kept.
        if (!table->dataSource())
            table->setDataSource(this);
        if (!table->delegate())
            table->setDelegate(this);
        table->setAvoidsKeyboard(true);
    }
    ViewController::setView(view);
}

void TableViewController::loadView()
{
    const auto table = make<TableView>(Application::shared().applicationFrame(), _style);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    setView(table);
}

void TableViewController::viewWillAppear(bool animated)
{
    if (_table && _clearsSelection)
        _table->clearSelectionAnimated(animated);
}

} // namespace toolkit
