#pragma once

#include "platform/toolkit/tables/TableViewController.h"
#include "vesprane/details/import/ZvICSPreviewModel.h"
#include "vesprane/details/import/ZvPreviewSection.h"

namespace vesprane {

class ZvICSPreviewListController;

/// Hears what the user asks for in the list of a calendar file's events.
class ZvICSPreviewListDelegate {
public:
    virtual void icsPreviewListControllerDidSelectEvent(const Ref<ZvICSPreviewListController>&, const Ref<ZvEvent>&) {}
    virtual void icsPreviewListControllerDidRequestImportAll(const Ref<ZvICSPreviewListController>& list) = 0;

protected:
    ~ZvICSPreviewListDelegate() = default;
};

/// The events of a calendar file by the day on which they start, with a button that adds those that are new.
class ZvICSPreviewListController final : public TableViewController {
public:
    explicit ZvICSPreviewListController(const Ref<ZvICSPreviewModel>& model);

    Ref<ZvICSPreviewListDelegate> listDelegate() const { return _listDelegate.lock(); }
    void setListDelegate(Weak<ZvICSPreviewListDelegate> delegate) { _listDelegate = std::move(delegate); }

    /// These two are set before the view loads.
    bool allowsImport() const { return _allowsImport; }
    void setAllowsImport(bool allows) { _allowsImport = allows; }
    bool allowsSubitems() const { return _allowsSubitems; }
    void setAllowsSubitems(bool allows) { _allowsSubitems = allows; }
    /// Off until it is set, or the user changes the preference.
    bool showWeekNumbers() const { return _showWeekNumbers; }
    void setShowWeekNumbers(bool shows) { _showWeekNumbers = shows; }

    /// While an import of all runs, a spinner stands in the place of the button.
    bool isImporting() const { return _isImporting; }
    void setImporting(bool importing);

    void buildSections();
    void updateImportButton();
    void importAllPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    Ref<View> tableViewViewForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    void _importedEventsChanged(ZvICSPreviewModel::Moment moment);
    void _weekNumbersPreferenceChanged();

    const Ref<ZvICSPreviewModel> _model;
    std::vector<ZvPreviewSection> _sections;
    /// Colours tell calendars apart, so with one calendar there are none.
    bool _hasSeveralCalendars = false;
    bool _allowsImport = false;
    bool _allowsSubitems = true;
    bool _showWeekNumbers = false;
    bool _isImporting = false;
    /// Whether the import button says how many events it adds.
    bool _namesCount = false;
    Ref<BarButtonItem> _importButton;
    Weak<ZvICSPreviewListDelegate> _listDelegate;
    Subscription _modelObservation;
    Subscription _preferenceObservation;
};

} // namespace vesprane
