/*
 * Finds a time zone by way of a city: typed text is matched against the city database, and the
 * zone of a tapped city goes to the delegate. The main table and the search results table share
 * `_cities`, as this object is data source and delegate for both. Every change to that list goes
 * through `_setCities`, which only filters and stores, so each caller sees to the reload.
 */
#include "vesprane/editor/pages/ZvTimeZoneViewController.h"

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/TimeZoneCityNames.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

constexpr const char* kCellIdentifier = "TimeZone";
constexpr float kPopoverHeight = 600;

} // namespace

ZvTimeZoneViewController::ZvTimeZoneViewController(TimeZoneChooserStyle style) : _chooserStyle(style)
{
    setTitle(localized("TIME_ZONE", kEventEditingTable));
}

void ZvTimeZoneViewController::viewDidLoad()
{
    const Rect bounds = view()->bounds();
    const auto searchBar = make<SearchBar>();
    searchBar->setAutocorrectionType(TextAutocorrectionType::No);
    searchBar->setAutocapitalizationType(TextAutocapitalizationType::None);
    searchBar->setFrameSize(searchBar->sizeThatFits(bounds.size()));

    _table = make<TableView>(bounds);
    _table->setAutoresizingMask(Autoresizing::FlexibleSize);
    _table->setDataSource(this);
    _table->setDelegate(this);
    _table->setTableHeaderView(searchBar);
    _table->setPinsTableHeaderView(true);

    _search = make<SearchDisplayController>(searchBar, this);
    _search->setDelegate(this);
    _search->setSearchResultsDataSource(this);
    _search->setSearchResultsDelegate(this);

    view()->setTintColor(CalendarAppTintColor());
    view()->addSubview(_table);
}

void ZvTimeZoneViewController::viewWillAppear(bool)
{
    // With a zone only the search text is set here, and the list is filled by the search callback.
    if (_timeZone) {
        _search->searchBar()->setText(cityName(*_timeZone));
    } else {
        _setCities(CityDatabase::shared()->allCities());
        _table->reloadData();
    }
}

Size ZvTimeZoneViewController::preferredContentSize()
{
    return {kEditorPopoverWidth, kPopoverHeight};
}

void ZvTimeZoneViewController::_setCities(std::vector<City> cities)
{
    std::erase_if(cities, [this](const City& city) {
        // Each zone name is looked up once in the life of the picker: a hundred cities in one zone
        // cost one lookup, and later searches reuse the answer.
        const auto [entry, isNew] = _zoneIsKnown.try_emplace(city.timeZoneName);
        if (isNew)
            entry->second = TimeZone::named(city.timeZoneName).has_value();
        return !entry->second;
    });
    _cities = std::move(cities);
}

int ZvTimeZoneViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_cities.size());
}

Ref<TableViewCell> ZvTimeZoneViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                            IndexPath indexPath)
{
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = make<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel()->setText(_cities.at(indexPath.row).displayNameIncludingCountry);
    return cell;
}

void ZvTimeZoneViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const City& city = _cities.at(indexPath.row);
    const auto zone = TimeZone::named(city.timeZoneName);
    if (const auto owner = delegate(); owner && zone) {
        // Stored before the owner is told, so that an owner asking `cityName` in its callback gets
        // the tapped city and not another one in the same zone. Without an owner, nothing is
        // stored.
        setCityName(*zone, city.name);
        owner->timeZoneViewControllerDidSelectTimeZone(this, *zone);
    }
}

bool ZvTimeZoneViewController::searchDisplayControllerShouldReloadTableForSearchString(
    const Ref<SearchDisplayController>&, const std::string& text)
{
    _setCities(CityDatabase::shared()->citiesMatchingName(text));
    // True asks the search controller to reload its results from the list just set.
    return true;
}

void ZvTimeZoneViewController::searchDisplayControllerWillEndSearch(const Ref<SearchDisplayController>& search)
{
    _setCities(CityDatabase::shared()->allCities());
    // The results table must not go on asking for rows of the list that has just been replaced.
    search->searchResultsTableView()->reloadData();
}

} // namespace vesprane
