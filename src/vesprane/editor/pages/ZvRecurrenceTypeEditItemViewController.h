/*
 * Declares a page driven by two values, the chosen repeat type and the text of a custom rule, from
 * which sections, rows and checks follow. Both may be set before the view is loaded, because the
 * setters then only store them and the cells read them when built.
 */
#pragma once

#include "vesprane/core/items/RepeatTypes.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// The page that lists the simple ways of repeating, under the description of a custom rule if there is one.
class ZvRecurrenceTypeEditItemViewController final : public ZvEditItemViewController, public TableViewDataSource {
public:
    explicit ZvRecurrenceTypeEditItemViewController(const Rect& frame = {},
                                                    const Ref<ZvStyleProvider>& styleProvider = nullptr);

    RepeatType repeatType() const { return _repeatType; }
    void setRepeatType(RepeatType type);
    /// Empty unless the rule is custom.
    void setCustomString(const std::string& text);

    void loadView() override;
    // Has to agree with `_typeAt`, which tests the same string to decide what section 0 holds.
    int numberOfSectionsInTableView(const Ref<TableView>&) override { return _customString.empty() ? 1 : 2; }
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    RepeatType _typeAt(IndexPath indexPath) const;
    Ref<TableViewCell> _makeCustomCell() const;

    // Null until `loadView`, which the setters check for.
    Ref<TableView> _table;
    RepeatType _repeatType = RepeatType::Never;
    std::string _customString;
};

} // namespace vesprane
