#pragma once

#include "platform/services/sharing/SharingServices.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/tables/TableViewDelegate.h"

namespace services {

/// The share sheet: shows what is being shared over the ways to share it, and dismisses itself. It is presented.
class ActivityViewController : public NavigationController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit ActivityViewController(const std::vector<std::string>& activityItems);

    void viewDidLoad() override;

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

protected:
    virtual bool _shouldShowSystemActivity(ActivityType) const { return true; }
    /// May change the activity, whose body starts as the items.
    virtual void _prepareActivity(Activity&) const {}

private:
    void didConstruct() override;
    void _dismiss() { dismissViewControllerAnimatedCompletion(true); }

    const std::string _text;
    std::vector<SharingServices::Offer> _offers;
};

} // namespace services
