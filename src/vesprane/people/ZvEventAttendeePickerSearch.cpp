/*
 * Runs the search behind the typed text and shows the matches in a table below the field. A change
 * of text resets the model, cancels the earlier task and starts a new one; batches of the current
 * task go into the model, and when a type is finished the model merges what it has and the list is
 * passed to the main queue. The first batch with matches brings up the table, and empty text takes
 * it down. The model, manager, cells and shadow come from makers that can be missing, so null is
 * an ordinary case for them.
 */
#include "platform/foundation/loop/Queue.h"
#include "platform/services/composer/RecipientTableViewCell.h"
#include "platform/services/composer/SearchShadowView.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/CalendarMessageVwProxy.h"
#include "vesprane/people/ZvEventAttendeePicker.h"

namespace vesprane {

namespace {

// The results start this far down, which leaves the preferred height of the field free above them.
constexpr float kResultsTop = ComposeRecipientView::preferredHeight();

void slideTo(const Ref<View>& view, float y)
{
    // A view that is already in place starts no animation. Touches stay enabled during the slide,
    // so it doesn't hold up the user.
    if (view->frame().y != y)
        animate({.allowUserInteraction = true}, [&] { view->setFrameOrigin({view->frame().x, y}); });
}

} // namespace

int ZvContactsSearchTypeCompare(ContactsSearchType a, ContactsSearchType b)
{
    // The directory gets rank 0 and other types keep their numeric value. Ranks 0 and 2 give 0 - 1
    // = -1, so the first sorts earlier; equal ranks give 0.
    const auto rank = [](ContactsSearchType type) {
        return type == ContactsSearchType::Directory ? 0 : static_cast<int>(type);
    };
    return (rank(a) > rank(b)) - (rank(a) < rank(b));
}

void ZvEventAttendeePicker::composeRecipientViewTextDidChange(const Field&, const std::string& text)
{
    if (text.empty())
        _hideSearchFieldAndCancelOutstandingSearches(true);
    else
        searchWithText(text);
}

void ZvEventAttendeePicker::searchWithText(const std::string& text)
{
    using Model = KfContactsSearchResultsModel;
    if (_searchResultsModel) {
        // Emptied before the new search starts, so that matches for the old text don't mix with
        // the new ones.
        _searchResultsModel->reset();
    } else if (const auto makeModel =
                   CalendarMessageVwProxy::KfContactsSearchResultsModelClass<Model, Model::TypeComparator,
                                                                             Model::TypeComparator>()) {
        _searchResultsModel = makeModel(ZvContactsSearchTypeCompare, ZvContactsSearchTypeCompare);
    }

    // Has to come before the new id is stored, or it would cancel the search just started. It also
    // runs when no new search can follow, so the old one stops anyway.
    _cancelSearch();
    if (const auto manager = _searchManager(); manager && _searchResultsModel)
        _lastSearchId = manager->searchForTextConsumer(text, this);
}

Ref<KfContactsSearchManager> ZvEventAttendeePicker::_searchManager()
{
    // A manager that exists is returned without another look at the authorization.
    if (_searchManager_)
        return _searchManager_;

    const AuthorizationStatus status = ContactsDatabase::shared()->authorizationStatus();
    if (status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied)
        _contactsAccessDenied = true;
    // Statuses other than the two above go on to make a manager.
    if (_contactsAccessDenied)
        return nullptr;

    if (const auto makeManager = CalendarMessageVwProxy::KfContactsSearchManagerClass<KfContactsSearchManager>())
        _searchManager_ = makeManager();
    // The account is read only here, when the manager is made, so one set later doesn't reach it.
    // Without an account the manager keeps its own search types.
    if (_searchManager_ && !_searchAccountID.empty()) {
        _searchManager_->setSearchTypes(ContactsSearchType::Contacts | ContactsSearchType::Directory);
        _searchManager_->setSearchAccountIDs({_searchAccountID});
    }
    return _searchManager_;
}

void ZvEventAttendeePicker::_cancelSearch()
{
    // The id is cleared before the manager is called, so a batch delivered during the cancel
    // already counts as stale. With no task outstanding nothing happens, so calling this twice
    // does no more than calling it once.
    if (const auto task = std::exchange(_lastSearchId, std::nullopt))
        _searchManager_->cancelTaskWithID(*task);
}

void ZvEventAttendeePicker::consumeSearchResultsTypeTaskID(const ComposeRecipients& results, ContactsSearchType type,
                                                           SearchTaskID task)
{
    // An empty batch doesn't open the table. Past this check the model exists, because an id is
    // stored only when there was a model to search with.
    if (task != _lastSearchId || results.empty())
        return;
    _searchResultsModel->addResultsOfType(results, type);
    if (!_showingSearchField)
        _showSearchField();
}

void ZvEventAttendeePicker::finishedSearchingForType(ContactsSearchType type)
{
    // This runs later, from the main queue. By then the screen may have gone, hence the weak hold,
    // or the results may have been hidden, hence the check of the flag.
    const auto show = weakly(this, [this](const ComposeRecipients& results) {
        // Nothing found for the text is an answer too: the matches of an earlier text must not stay to be tapped.
        if (!_showingSearchField)
            return;
        _searchResults = results;
        _searchResultsView->reloadData();
    });
    if (_searchResultsModel) {
        _searchResultsModel->processAddedResultsOfTypeCompletion(
            type, [show](const ComposeRecipients& results) { Queue::main().async([=] { show(results); }); });
    }
}

void ZvEventAttendeePicker::finishedTaskWithID(SearchTaskID task)
{
    // If task 3 ends after task 4 has begun, the id of 4 stays, and 4 can still deliver and be
    // cancelled.
    if (task == _lastSearchId)
        _lastSearchId.reset();
}

void ZvEventAttendeePicker::beganNetworkActivity()
{
    Application::shared().setNetworkActivityIndicatorVisible(true);
}

void ZvEventAttendeePicker::endedNetworkActivity()
{
    Application::shared().setNetworkActivityIndicatorVisible(false);
}

void ZvEventAttendeePicker::_makeResultsViews()
{
    // The table reaches the bottom and keeps its rows clear of whatever keyboard there is, if any.
    _searchResultsView = make<TableView>();
    _searchResultsView->setAutoresizingMask(Autoresizing::FlexibleSize);
    _searchResultsView->setAvoidsKeyboard(true);
    _searchResultsView->setBackgroundColor(Color::white());
    _searchResultsView->setDataSource(this);
    _searchResultsView->setDelegate(this);

    if (const auto makeShadow = CalendarMessageVwProxy::SearchShadowViewClass<View, Rect>()) {
        _shadowView = makeShadow({});
        _shadowView->setAutoresizingMask(Autoresizing::FlexibleWidth);
    }
}

// With a preferred height of 44 and a field grown to 120, the field slides to y = 44 - 120 = -76.
// Its last 44 points stay visible, and the table starts right below them.
void ZvEventAttendeePicker::_showSearchField()
{
    _showingSearchField = true;
    if (!_searchResultsView)
        _makeResultsViews();

    // Only the line that is being typed stays above the results.
    slideTo(_recipientScrollView, kResultsTop - _recipientScrollView->frame().height);

    const Rect bounds = view()->bounds();
    _searchResultsView->setFrame(bounds.insetBy({.top = kResultsTop}));
    view()->addSubview(_searchResultsView);
    if (_shadowView) {
        // Begins one point above the table and is added after it, so that it lies on top.
        _shadowView->setFrame({bounds.x, kResultsTop - 1, bounds.width, SearchShadowView::defaultHeight()});
        view()->addSubview(_shadowView);
    }
    _composeRecipientView->setSeparatorHidden(true);
}

void ZvEventAttendeePicker::_hideSearchFieldAndCancelOutstandingSearches(bool cancels)
{
    if (_searchResultsModel)
        _searchResultsModel->reset();
    if (cancels)
        _cancelSearch();
    // The rest is for results that are showing, which also means that the table has been made. A
    // second hide in a row ends here.
    if (!std::exchange(_showingSearchField, false))
        return;

    // The table is kept for the next search, so its rows are emptied now, or old matches would
    // return with it.
    _searchResults.clear();
    _searchResultsView->reloadData();
    _searchResultsView->removeFromSuperview();
    if (_shadowView)
        _shadowView->removeFromSuperview();
    slideTo(_recipientScrollView, 0);
    _composeRecipientView->setSeparatorHidden(false);
    // It may have asked in vain for another height meanwhile.
    _composeRecipientView->setNeedsLayout();
}

int ZvEventAttendeePicker::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_searchResults.size());
}

Ref<TableViewCell> ZvEventAttendeePicker::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                         IndexPath indexPath)
{
    const Recipient& result = _searchResults[indexPath.row];
    const auto reused = tableView->dequeueReusableCellWithIdentifier(RecipientTableViewCell::kReuseIdentifier);
    if (const auto cell = as<RecipientTableViewCell>(reused)) {
        // A reused cell that already shows an equal recipient is left as it is.
        if (cell->recipient() != result)
            cell->setRecipient(result);
        return cell;
    }

    const auto makeCell = CalendarMessageVwProxy::RecipientTableViewCellClass<RecipientTableViewCell, Recipient>();
    // The table needs a cell for the row even when the recipient cell's class can't be had, so a
    // plain one takes its place.
    return makeCell ? Ref<TableViewCell>(makeCell(result)) : make<TableViewCell>();
}

std::optional<float> ZvEventAttendeePicker::tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath)
{
    return RecipientTableViewCell::height();
}

void ZvEventAttendeePicker::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // The row is checked because the list may have shrunk since the table was drawn. The recipient
    // is copied because hiding the results clears `_searchResults`, which would leave a reference
    // into it dangling.
    if (indexPath.row < std::ssize(_searchResults))
        _finishTypingWith(Recipient(_searchResults[indexPath.row]));
}

} // namespace vesprane
