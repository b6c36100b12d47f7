#pragma once

#include "vesprane/core/cells/CalendarNotesCell.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// For a host that edits notes on a page of their own: one text view that fills the room above the keyboard.
class ZvEventNotesEditItemViewController final : public ZvEditItemViewController, public TableViewDataSource {
public:
    explicit ZvEventNotesEditItemViewController(const Rect& frame = {});

    /// What is typed arrives here when the page is validated.
    const std::string& noteText() const { return _noteText; }
    void setNoteText(const std::string& text);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool) override { resignFirstResponder(); }
    bool becomeFirstResponder() override { return _cell->textView()->becomeFirstResponder(); }
    bool resignFirstResponder() override { return _cell->textView()->resignFirstResponder(); }
    bool prepareValueForCommitAllowingAlert(bool allowsAlert) override;
    Size preferredContentSize() override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int) override { return 1; }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath) override { return _cell; }
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;

private:
    const Ref<CalendarNotesCell> _cell;
    std::string _noteText;
};

} // namespace vesprane
