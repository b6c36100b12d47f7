#pragma once

#include "platform/toolkit/controls/SearchBar.h"
#include "platform/toolkit/tables/TableView.h"

namespace toolkit {

class Label;
class SearchDisplayController;
class ViewController;

/// Hears how a search goes and filters the data that its results table shows.
class SearchDisplayDelegate {
public:
    virtual void searchDisplayControllerWillBeginSearch(const Ref<SearchDisplayController>&) {}
    virtual void searchDisplayControllerWillEndSearch(const Ref<SearchDisplayController>&) {}
    virtual void searchDisplayControllerDidEndSearch(const Ref<SearchDisplayController>&) {}
    virtual void searchDisplayControllerWillShowSearchResultsTableView(const Ref<SearchDisplayController>&,
                                                                       const Ref<TableView>&)
    {
    }
    virtual void searchDisplayControllerWillHideSearchResultsTableView(const Ref<SearchDisplayController>&,
                                                                       const Ref<TableView>&)
    {
    }
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(const Ref<SearchDisplayController>&,
                                                                         const std::string& /*text*/)
    {
        return true;
    }

protected:
    ~SearchDisplayDelegate() = default;
};

/// Runs a search bar: while it is in use the screen under it is dimmed, or covered by a table of results once there
/// is text. When the bar is the header of a table, that table is reloaded as well, since both may share data.
class SearchDisplayController final : public Object, public SearchBarDelegate {
public:
    SearchDisplayController(const Ref<SearchBar>& searchBar, const Ref<ViewController>& contentsController);

    Ref<SearchBar> searchBar() const { return _searchBar; }
    Ref<TableView> searchResultsTableView() const { return _resultsTable; }
    void setDelegate(Weak<SearchDisplayDelegate> delegate) { _delegate = std::move(delegate); }
    void setSearchResultsDataSource(Weak<TableViewDataSource> dataSource);
    void setSearchResultsDelegate(Weak<TableViewDelegate> delegate);

    bool isActive() const { return _active; }
    void setActiveAnimated(bool active, bool animated);

private:
    void searchBarTextDidBeginEditing(const Ref<SearchBar>& searchBar) override;
    void searchBarTextDidChange(const Ref<SearchBar>& searchBar, const std::string& text) override;
    void searchBarCancelButtonClicked(const Ref<SearchBar>& searchBar) override;

    void _beginSearch(bool animated);
    void _endSearch(bool animated);
    void _showResultsFor(const std::string& text);
    void _setShowsResults(bool shows);
    void _installCover();

    Ref<SearchBar> _searchBar;
    Weak<ViewController> _contentsController;
    Weak<SearchDisplayDelegate> _delegate;
    Ref<View> _cover;
    Ref<TableView> _resultsTable;
    Ref<Label> _noResultsLabel;
    bool _active = false;
};

} // namespace toolkit
