#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"
#include "vesprane/core/ZvStyleProvider.h"

namespace vesprane {

/// A page that edits one value for its owner, and reports its end once for each time that it is shown. Going back
/// commits it, unless it is modal. A page with a table is that table's delegate.
class ZvEditItemViewController : public ViewController,
                                 public ZvEditItemViewControllerProtocol,
                                 public TableViewDelegate {
public:
    explicit ZvEditItemViewController(const Rect& frame = {}, const Ref<ZvStyleProvider>& styleProvider = nullptr);

    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    /// The owner's row that the page edits, for an owner that has several.
    int subitem() const { return _subitem; }
    void setSubitem(int subitem) { _subitem = subitem; }
    int subsection() const { return _subsection; }
    void setSubsection(int subsection) { _subsection = subsection; }
    /// A modal page ends by its Cancel and Done buttons. Both are set before the view loads.
    bool modal() const { return _modal; }
    void setModal(bool modal) { _modal = modal; }
    bool showsDoneButton() const { return _showsDoneButton; }
    void setShowsDoneButton(bool shows) { _showsDoneButton = shows; }

    void cancel();
    bool saveAndDismiss() override { return _saveAndDismissWithForce(false); }
    void saveAndDismissWithExtremePrejudice() override { _saveAndDismissWithForce(true); }
    void popIfNonModal();
    /// Brings what the page shows into the value that it commits, and answers whether that may be committed. With an
    /// alert allowed, a value that may not is left as it is and the user is told why; without one, the page keeps
    /// what is valid of it.
    virtual bool prepareValueForCommitAllowingAlert(bool /*allowsAlert*/) { return true; }
    virtual bool fitsPopoverWhenKeyboardActive() { return true; }

    /// Shows a row of a list of choices as chosen or not. Null is ignored.
    void setCellChecked(const Ref<TableViewCell>& cell, bool checked) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    Size preferredContentSize() override;

    float marginForTableView(const Ref<TableView>& tableView) override;
    float tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;

protected:
    const Rect& initialFrame() const { return _initialFrame; }
    /// Makes the view a grouped table in the editor's look.
    Ref<TableView> loadGroupedTable(Weak<TableViewDataSource> dataSource);
    /// Whether the user went back from the page: its navigation shows what lies under it.
    bool isLeftByGoingBack();

private:
    /// Whether the page has ended.
    bool _saveAndDismissWithForce(bool force);
    void _report(EditPageAction action);

    const Rect _initialFrame;
    const Ref<ZvStyleProvider> _styleProvider;
    int _subitem = 0;
    int _subsection = 0;
    bool _modal = false;
    bool _showsDoneButton = true;
    bool _hasReported = false;
};

} // namespace vesprane
