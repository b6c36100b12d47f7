/*
 * Declares the screen for a single sharee and the delegate that carries out its actions. The
 * screen holds the sharee it was given and writes a new access level straight into it, so the
 * delegate finds the change in place. Removal and resending reach the delegate as a ShareeAction,
 * and it takes the sharee from sharee().
 */
#pragma once

#include "platform/tallix/objects/ZvSharee.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
// A declaration is enough here, as the header only names the switch in a reference parameter.
class Switch;
}

namespace vesprane {

class ZvShareeViewController;

enum class ShareeAction { StopSharing = 0, Resend = 2 };

/// Carries out what the user asks for on a sharee's screen.
class ZvShareeViewControllerDelegate {
public:
    /// The sharee already has the new level.
    virtual void shareeViewControllerDidChangeAccessLevel(const Ref<ZvShareeViewController>& screen) = 0;
    // Called after the user has confirmed the removal, or directly on a tap on resend. The screen
    // stays open until the delegate pops it.
    virtual void shareeViewControllerDidCompleteWithAction(const Ref<ZvShareeViewController>& screen,
                                                           ShareeAction action) = 0;

protected:
    // Protected and not virtual, so implementers cannot be deleted through this interface.
    ~ZvShareeViewControllerDelegate() = default;
};

/// The screen of one person with whom a calendar is shared.
class ZvShareeViewController final : public TableViewController, public ActionSheetDelegate {
public:
    explicit ZvShareeViewController(const Ref<ZvSharee>& sharee);

    const Ref<ZvSharee>& sharee() const { return _sharee; }
    void setSharee(const Ref<ZvSharee>& sharee) { _sharee = sharee; }
    bool allowEditing() const { return _allowEditing; }
    void setAllowEditing(bool allows) { _allowEditing = allows; }
    Ref<ZvShareeViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvShareeViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

    /// Asks whether to stop sharing.
    void removeClicked();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    Size preferredContentSize() override;

    int numberOfSectionsInTableView(const Ref<TableView>&) override { return static_cast<int>(_subitems.size()); }
    // One row for each section, so the section number alone tells which item a row is.
    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int) override { return 1; }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    std::string tableViewTitleForFooterInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex) override;

private:
    // The values are not section numbers: without Resend, StopSharing is in section 2. Callbacks
    // have to go through _subitems.
    enum class Subitem { Card = 0, AllowEditing = 1, Resend = 2, StopSharing = 3 };

    void _reload();
    Ref<TableViewCell> _cardCell() const;
    void _allowEditingChanged(const Ref<Switch>& sender);
    void _complete(ShareeAction action);

    Ref<ZvSharee> _sharee;
    // The state the switch cell is built with. It starts from the sharee's level and follows the
    // switch from then on.
    bool _allowEditing;
    // Weak, so a pushed screen does not keep its delegate alive.
    Weak<ZvShareeViewControllerDelegate> _delegate;
    /// One for each section.
    std::vector<Subitem> _subitems;
};

} // namespace vesprane
