#pragma once

#include "platform/services/cities/CityDatabase.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/SearchDisplayController.h"
#include "vesprane/core/Prelude.h"

#include <unordered_map>

namespace vesprane {

class ZvTimeZoneViewController;

/// How the owner shows the picker, and so how it takes it away.
enum class TimeZoneChooserStyle { Pushed = 0, Modal = 1 };

/// The owner of a time zone picker, which never leaves by itself.
class ZvTimeZoneViewControllerDelegate {
public:
    /// `cityName` answers the chosen city for the zone from now on.
    virtual void timeZoneViewControllerDidSelectTimeZone(const Ref<ZvTimeZoneViewController>& picker,
                                                         const TimeZone& timeZone) = 0;
    /// For an owner's own Cancel button: the picker has none.
    virtual void timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>& picker) = 0;

protected:
    ~ZvTimeZoneViewControllerDelegate() = default;
};

/// The screen on which a time zone is chosen by searching for a city.
class ZvTimeZoneViewController final : public ViewController,
                                       public TableViewDataSource,
                                       public TableViewDelegate,
                                       public SearchDisplayDelegate {
public:
    explicit ZvTimeZoneViewController(TimeZoneChooserStyle style = TimeZoneChooserStyle::Pushed);

    TimeZoneChooserStyle chooserStyle() const { return _chooserStyle; }
    Ref<ZvTimeZoneViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvTimeZoneViewControllerDelegate> delegate) { _delegate = std::move(delegate); }
    /// The zone whose city the search field starts with. Without one, all cities are listed.
    const std::optional<TimeZone>& timeZone() const { return _timeZone; }
    void setTimeZone(std::optional<TimeZone> zone) { _timeZone = std::move(zone); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    Size preferredContentSize() override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(const Ref<SearchDisplayController>& search,
                                                                 const std::string& text) override;
    void searchDisplayControllerWillEndSearch(const Ref<SearchDisplayController>& search) override;

private:
    /// Leaves out those whose zone the system does not know.
    void _setCities(std::vector<City> cities);

    const TimeZoneChooserStyle _chooserStyle;
    Weak<ZvTimeZoneViewControllerDelegate> _delegate;
    std::optional<TimeZone> _timeZone;
    std::vector<City> _cities;
    std::unordered_map<std::string, bool> _zoneIsKnown;
    Ref<TableView> _table;
    Ref<SearchDisplayController> _search;
};

} // namespace vesprane
