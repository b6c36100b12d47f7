/*
 * Puts a cover over the contents view while a search runs and switches a results table on and off
 * inside it as the text changes. Search bar callbacks and taps on the dimmed cover go through
 * `setActiveAnimated`, which starts or ends the search once per change of `_active`. Text then
 * goes to `_showResultsFor`, which lets the delegate filter, reloads the tables and passes on to
 * `_setShowsResults`. Whether the results are up is not stored separately: the superview of the
 * results table tells.
 */
#include "platform/toolkit/tables/SearchDisplayController.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Control.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableAppearance.h"

namespace toolkit {

namespace {

constexpr double kFadeDuration = 0.2;

// Sections may exist without rows, so each is looked at until one has a row. A table without
// sections has none.
bool hasRows(TableView& table)
{
    for (int section = 0; section < table.numberOfSections(); ++section) {
        if (table.numberOfRowsInSection(section) > 0)
            return true;
    }
    return false;
}

} // namespace

// The results table is set up but not added here; `_setShowsResults` puts it between the dimmer
// and the label when there is text. The label starts at 2 * 44 = 88, the place of the third
// standard row, and gets its width from the autoresizing mask, as it starts with none.
SearchDisplayController::SearchDisplayController(const Ref<SearchBar>& searchBar,
                                                 const Ref<ViewController>& contentsController)
    : _searchBar(searchBar),
      _contentsController(contentsController),
      _cover(make<View>()),
      _resultsTable(make<TableView>()),
      _noResultsLabel(make<Label>(Rect(0, 2 * kStandardRowHeight, 0, kStandardRowHeight)))
{
    _searchBar->setDelegate(this);

    const auto dimmer = make<Control>();
    dimmer->setBackgroundColor(Color::gray(0, 0.3f));
    dimmer->setAutoresizingMask(Autoresizing::FlexibleSize);
    dimmer->addTargetActionForControlEvents(
        this, [this] { setActiveAnimated(false, true); }, ControlEvent::TouchUpInside);

    _noResultsLabel->setText(localized("NO_RESULTS", "Toolkit"));
    _noResultsLabel->setFont(Font::system(20));
    _noResultsLabel->setTextColor(Color::placeholderText());
    _noResultsLabel->setTextAlignment(TextAlignment::Center);
    _noResultsLabel->setAutoresizingMask(Autoresizing::FlexibleWidth);
    _noResultsLabel->setHidden(true);
    _resultsTable->setAutoresizingMask(Autoresizing::FlexibleSize);
    _resultsTable->setKeyboardDismissMode(KeyboardDismissMode::OnDrag);
    _resultsTable->setAvoidsKeyboard(true);

    _cover->setAutoresizingMask(Autoresizing::FlexibleSize);
    _cover->addSubview(dimmer);
    _cover->addSubview(_noResultsLabel);
}

void SearchDisplayController::setSearchResultsDataSource(Weak<TableViewDataSource> dataSource)
{
    _resultsTable->setDataSource(std::move(dataSource));
}

void SearchDisplayController::setSearchResultsDelegate(Weak<TableViewDelegate> delegate)
{
    _resultsTable->setDelegate(std::move(delegate));
}

void SearchDisplayController::setActiveAnimated(bool active, bool animated)
{
    // Delegates are called from here on and may let go of the controller, so this reference keeps
    // it alive until the end.
    const Ref<SearchDisplayController> self(this);
    // The new state is stored before anyone is told. A delegate that asks for the same state again
    // from inside a callback therefore returns here instead of starting a second round.
    if (std::exchange(_active, active) == active)
        return;
    if (active)
        _beginSearch(animated);
    else
        _endSearch(animated);
}

void SearchDisplayController::_beginSearch(bool animated)
{
    if (const auto delegate = _delegate.lock())
        delegate->searchDisplayControllerWillBeginSearch(this);
    _searchBar->setShowsCancelButtonAnimated(true, animated);
    _installCover();
    _cover->setAlpha(0);
    animate({.duration = animated ? kFadeDuration : 0, .allowUserInteraction = true}, [this] { _cover->setAlpha(1); });
    // A bar that already holds text when the search starts gets its results at once, without
    // waiting for an edit.
    if (!_searchBar->text().empty())
        _showResultsFor(_searchBar->text());
}

void SearchDisplayController::_installCover()
{
    const auto contents = _contentsController.lock();
    if (!contents)
        return;

    // The cover must not scroll away with a table that is the whole screen.
    const auto view = contents->view();
    // A scroll view with a superview is covered from that superview; other views hold the cover
    // themselves. Both the area and the bar are converted to the host's coordinates, so that they
    // can be compared.
    const auto host = as<ScrollView>(view) && view->superview() ? view->superview() : view;
    const Rect area = view->convertRectToView(view->bounds(), host);
    const float barBottom = _searchBar->convertRectToView(_searchBar->bounds(), host).maxY();
    // The cover leaves the bar free: with an area from 0 and a bar that ends at 108, it starts at
    // 108. A bar that ends above the area takes nothing off.
    _cover->setFrame(area.insetBy({.top = std::max(0.f, barBottom - area.y)}));
    host->addSubview(_cover);
    // The cover is placed once, by where the bar is now, so a table that carries the bar must not
    // scroll it away.
    if (const auto table = _searchBar->enclosing<TableView>())
        table->setScrollEnabled(false);
}

void SearchDisplayController::_endSearch(bool animated)
{
    const auto delegate = _delegate.lock();
    if (delegate)
        delegate->searchDisplayControllerWillEndSearch(this);
    _searchBar->setText("");
    _searchBar->resignFirstResponder();
    _searchBar->setShowsCancelButtonAnimated(false, animated);
    _setShowsResults(false);
    if (const auto table = _searchBar->enclosing<TableView>()) {
        table->setScrollEnabled(true);
        table->reloadData();
    }

    animateWithDuration(
        animated ? kFadeDuration : 0, [this] { _cover->setAlpha(0); }, weakly(this, [this] {
            // A new search can begin during the fade and use the same cover, which then has to
            // stay.
            if (!_active)
                _cover->removeFromSuperview();
        }));
    if (delegate)
        delegate->searchDisplayControllerDidEndSearch(this);
}

void SearchDisplayController::_showResultsFor(const std::string& text)
{
    const auto delegate = _delegate.lock();
    if (!delegate || delegate->searchDisplayControllerShouldReloadTableForSearchString(this, text)) {
        _resultsTable->reloadData();
        _resultsTable->setContentOffsetAnimated(_resultsTable->minimumContentOffset(), false);
        // The table underneath may count the same list, and must not ask for rows that the search has taken away.
        if (const auto table = _searchBar->enclosing<TableView>())
            table->reloadData();
    }
    // This follows the reload, since the label depends on the new row count.
    _setShowsResults(!text.empty());
}

void SearchDisplayController::_setShowsResults(bool shows)
{
    // Set before the early return, because the results can become empty or fill up while their
    // table stays in place.
    _noResultsLabel->setHidden(!shows || hasRows(*_resultsTable));
    if (shows == static_cast<bool>(_resultsTable->superview()))
        return;

    const auto delegate = _delegate.lock();
    if (shows) {
        if (delegate)
            delegate->searchDisplayControllerWillShowSearchResultsTableView(this, _resultsTable);
        // The cover may have been resized while the table was out of it, so the frame is taken
        // afresh on each showing.
        _resultsTable->setFrame(_cover->bounds());
        _cover->insertSubviewBelowSubview(_resultsTable, _noResultsLabel);
    } else {
        if (delegate)
            delegate->searchDisplayControllerWillHideSearchResultsTableView(this, _resultsTable);
        _resultsTable->removeFromSuperview();
    }
}

void SearchDisplayController::searchBarTextDidBeginEditing(const Ref<SearchBar>&)
{
    setActiveAnimated(true, true);
}

void SearchDisplayController::searchBarTextDidChange(const Ref<SearchBar>&, const std::string& text)
{
    setActiveAnimated(true, true);
    _showResultsFor(text);
}

void SearchDisplayController::searchBarCancelButtonClicked(const Ref<SearchBar>&)
{
    setActiveAnimated(false, true);
}

} // namespace toolkit
