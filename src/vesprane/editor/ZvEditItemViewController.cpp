/*
 * Runs the life of a page that edits one value: it builds the view, places the buttons, and turns
 * the ways of leaving into reports to the owner. Done and going back meet in
 * `_saveAndDismissWithForce`, which prepares the value, offers it to the owner for commit and then
 * reports; Cancel reports straight away. `_hasReported` ties these together: a report sets it, the
 * next appearance clears it, and a disappearance reads it.
 */
#include "vesprane/editor/ZvEditItemViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/editor/EditorStyle.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kGreatestPopoverHeight = 600;

} // namespace

ZvEditItemViewController::ZvEditItemViewController(const Rect& frame, const Ref<ZvStyleProvider>& styleProvider)
    : _initialFrame(frame), _styleProvider(styleProvider)
{
}

void ZvEditItemViewController::loadView()
{
    const auto page = make<View>(_initialFrame);
    page->setAutoresizingMask(Autoresizing::FlexibleSize);
    page->setTintColor(CalendarAppTintColor());
    setView(page);
}

Ref<TableView> ZvEditItemViewController::loadGroupedTable(Weak<TableViewDataSource> dataSource)
{
    const auto table = make<TableView>(_initialFrame, TableViewStyle::Grouped);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    table->setDataSource(std::move(dataSource));
    table->setDelegate(this);
    styleEditorTable(table, _styleProvider);
    setView(table);
    return table;
}

void ZvEditItemViewController::viewDidLoad()
{
    if (!_modal || !_showsDoneButton)
        return;
    navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, &ZvEditItemViewController::cancel)));
    navigationItem()->setRightBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Done, weakly(this, &ZvEditItemViewController::saveAndDismiss)));
}

void ZvEditItemViewController::viewWillAppear(bool)
{
    _hasReported = false;
    if (const auto owner = editDelegate(); owner && !fitsPopoverWhenKeyboardActive())
        owner->editItemViewControllerWantsKeyboardPinned(false);
}

void ZvEditItemViewController::viewWillDisappear(bool)
{
    // A page pushed on top also leads here, but leaves this one in the stack, so nothing is
    // committed. Without the `_hasReported` test, a page popped after Done would commit and report
    // twice.
    if (!_modal && !_hasReported && isLeftByGoingBack())
        saveAndDismissWithExtremePrejudice();
}

bool ZvEditItemViewController::isLeftByGoingBack()
{
    const auto navigation = navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    return std::ranges::find(stack, Ref<ViewController>(this)) == stack.end();
}

void ZvEditItemViewController::cancel()
{
    _report(EditPageAction::Cancel);
}

bool ZvEditItemViewController::_saveAndDismissWithForce(bool force)
{
    // The owner drops the page when it hears the report.
    const Ref<ViewController> self(this);

    const auto owner = editDelegate();
    // The owner is asked to commit only once the page has a valid value, and no owner counts as
    // consent. Without force, a refusal by either keeps the page open and unreported. With force
    // there is no alert, and the page ends as `Forced` whatever the answer.
    const bool committed =
        prepareValueForCommitAllowingAlert(!force) && (!owner || owner->editItemViewControllerCommit(self));
    if (!force && !committed)
        return false;
    _report(force ? EditPageAction::Forced : EditPageAction::Done);
    return true;
}

void ZvEditItemViewController::_report(EditPageAction action)
{
    // Set before the call, since the owner may take the page off screen while it handles the
    // report, and `viewWillDisappear` would then commit again.
    _hasReported = true;
    if (const auto owner = editDelegate())
        owner->editItemViewControllerDidCompleteWithAction(this, action);
}

void ZvEditItemViewController::popIfNonModal()
{
    const Ref<ViewController> self(this);
    // A second tap on a page that is sliding out must not pop the screen under it.
    if (const auto navigation = navigationController();
        !_modal && navigation && navigation->topViewController() == self)
        navigation->popViewControllerAnimated(true);
}

void ZvEditItemViewController::setCellChecked(const Ref<TableViewCell>& cell, bool checked) const
{
    if (cell)
        styleCellAsChecked(cell, checked, _styleProvider);
}

Size ZvEditItemViewController::preferredContentSize()
{
    // On a tablet a page 750 high is cut to 600 and one 420 high keeps 420; elsewhere the measured
    // size is returned as it is.
    const Size size = view()->sizeThatFits(kUnlimitedRoom);
    return isTablet() ? Size{kEditorPopoverWidth, std::min(size.height, kGreatestPopoverHeight)} : size;
}

float ZvEditItemViewController::marginForTableView(const Ref<TableView>&)
{
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewHorizontalMargin).value_or(0);
}

float ZvEditItemViewController::tableViewHeightForHeaderInSection(const Ref<TableView>&, int section)
{
    return section == 0 ? styleOf(_styleProvider, &ZvStyleProvider::editorTableViewTopMargin).value_or(0) : 0;
}

float ZvEditItemViewController::tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section)
{
    const auto source = tableView->dataSource();
    // Sections count from 0, so of three sections only number 2 gets the margin. Without a data
    // source no section is the last.
    const bool isLast = source && section == source->numberOfSectionsInTableView(tableView) - 1;
    return isLast ? styleOf(_styleProvider, &ZvStyleProvider::editorTableViewBottomMargin).value_or(0) : 0;
}

} // namespace vesprane
