/*
 * Supplies the default behaviour of a detail item, which its subclasses override in part. A tap on
 * a row asks for that row's page, pushes it and keeps it until the page reports back through
 * editItemViewControllerDidCompleteWithAction. News of edits, commits and refused saves goes to a
 * weakly held delegate, so it is dropped once the delegate is gone. Callers set the event first
 * and allow editing afterwards, since setEventStore turns editing off.
 */
#include "vesprane/details/items/ZvEventDetailItem.h"

#include "platform/foundation/Log.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/details/cells/DetailStyle.h"

namespace vesprane {

void ZvEventDetailItem::setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
{
    // The new event is in place before reset runs, but _store is still the old one, so an override
    // of reset must not count on the store.
    if (std::exchange(_event, event) != event)
        reset();
    _allowsEditing = false;
    _store = store;
}

float ZvEventDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int, float)
{
    constexpr float kRowHeight = 40;
    return detailRowHeight(kRowHeight);
}

void ZvEventDetailItem::layoutCellsForWidthPosition(float width, CellPosition position)
{
    for (int index = 0; index < numberOfSubitems(); ++index) {
        if (const auto cell = as<ZvEventDetailCell>(cellForSubitemAtIndex(index)))
            cell->layoutForWidthPosition(width, position);
    }
}

bool ZvEventDetailItem::hasDetailViewControllerAtIndex(int index)
{
    const auto cell = cellForSubitemAtIndex(index);
    return cell && cell->accessoryType() == TableViewCellAccessoryType::DisclosureIndicator;
}

void ZvEventDetailItem::eventViewControllerDidSelectSubitem(const Ref<ViewController>& screen, int index)
{
    const auto view = screen->viewIfLoaded();
    if (const auto page = detailViewControllerWithFrameForSubitemAtIndex(view ? view->frame() : Rect(), index)) {
        _viewController = page;
        // Only a page with this protocol can report its end; another kind stays in _viewController
        // until the next page replaces it.
        if (const auto editPage = as<ZvEditItemViewControllerProtocol>(page))
            editPage->setEditDelegate(this);
        if (const auto navigation = screen->navigationController())
            navigation->pushViewControllerAnimated(page, true);
    }
    if (_allowsEditing)
        notifyDidStartEditing();
}

void ZvEventDetailItem::notifyDidStartEditing()
{
    if (const auto owner = delegate())
        owner->eventItemDidStartEditing(this);
}

void ZvEventDetailItem::notifyDidEndEditing()
{
    if (const auto owner = delegate())
        owner->eventItemDidEndEditing(this);
}

void ZvEventDetailItem::notifySubitemDidCommit(int)
{
    // The cells go before the delegate hears of the commit, so rows that it reloads in response
    // are built from the changed event.
    reset();
    if (const auto owner = delegate())
        owner->eventItemDidCommit(this);
}

bool ZvEventDetailItem::saveAndDismissWithForce(bool force)
{
    if (const auto page = as<ZvEditItemViewControllerProtocol>(_viewController); page && force)
        page->saveAndDismissWithExtremePrejudice();
    return true;
}

bool ZvEventDetailItem::saveEvent()
{
    // The event's own store does the saving, not the _store that setEventStore was given.
    const auto eventStore = _event ? _event->eventStore() : nullptr;
    if (!eventStore || !_event->hasChanges())
        return false;
    // Nobody is asked here how far the change reaches, so it stays with the occurrence on the screen.
    const auto error = eventStore->saveEventSpanError(_event, Span::ThisOccurrence);
    if (error) {
        logToConsole("Error saving event: %@", *error);
        PresentValidationAlert(*error);
        if (const auto owner = delegate())
            owner->eventItemSaveWasRefused(this);
    }
    return !error;
}

void ZvEventDetailItem::editItemViewControllerDidCompleteWithAction(const Ref<ViewController>& page,
                                                                    EditPageAction action)
{
    // The delegate calls below may drop the last outside reference to this item, while
    // _viewController is still to be written at the end.
    const Ref<ZvEventDetailItem> self(this);
    if (action == EditPageAction::Forced)
        saveEvent();
    // Follows the save, so a refusal has been reported before the delegate hears that editing
    // ended.
    notifyDidEndEditing();
    // A page that the person has left by going back is off the stack already.
    if (const auto navigation = page->navigationController(); navigation && navigation->topViewController() == page)
        navigation->popViewControllerAnimated(true);
    _viewController = nullptr;
}

} // namespace vesprane
