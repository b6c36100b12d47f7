#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/toolkit/views/ScrollView.h"

#include <optional>
#include <string>

namespace toolkit {

class TableView;
class TableViewCell;

/// As the height of a header or footer: whatever suits its title or view.
constexpr float kAutomaticDimension = -1;

/// Gives a table its sections, rows and cells.
class TableViewDataSource {
public:
    virtual int numberOfSectionsInTableView(const Ref<TableView>&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) = 0;
    /// Asked only for rows that come into view. The source may keep the cell and return it again.
    virtual Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) = 0;
    /// An empty title is no title.
    virtual std::string tableViewTitleForHeaderInSection(const Ref<TableView>&, int /*section*/) { return {}; }
    virtual std::string tableViewTitleForFooterInSection(const Ref<TableView>&, int /*section*/) { return {}; }

protected:
    ~TableViewDataSource() = default;
};

/// Decides a table's measures and hears what happens to its rows.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// Nothing means the table's row height.
    virtual std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath) { return {}; }
    /// In a grouped table a height of zero is automatic as well.
    virtual float tableViewHeightForHeaderInSection(const Ref<TableView>&, int /*section*/)
    {
        return kAutomaticDimension;
    }
    virtual float tableViewHeightForFooterInSection(const Ref<TableView>&, int /*section*/)
    {
        return kAutomaticDimension;
    }
    /// A view takes the place of the title.
    virtual Ref<View> tableViewViewForHeaderInSection(const Ref<TableView>&, int /*section*/) { return nullptr; }
    virtual Ref<View> tableViewViewForFooterInSection(const Ref<TableView>&, int /*section*/) { return nullptr; }
    /// False leaves no room at all above the section.
    virtual bool tableViewWantsHeaderForSection(const Ref<TableView>&, int /*section*/) { return true; }
    /// How far the cells of a grouped table stay from its left and right edges.
    virtual float marginForTableView(const Ref<TableView>&) { return 0; }

    virtual void tableViewWillDisplayCellForRowAtIndexPath(const Ref<TableView>&, const Ref<TableViewCell>&, IndexPath)
    {
    }
    /// The row to select in place of the tapped one, or nothing to refuse the tap.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
    {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath) {}
    /// Nothing keeps the row selected, and the tapped row is then not selected.
    virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
    {
        return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(const Ref<TableView>&, IndexPath) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(const Ref<TableView>&, IndexPath) {}

protected:
    ~TableViewDelegate() = default;
};

} // namespace toolkit
