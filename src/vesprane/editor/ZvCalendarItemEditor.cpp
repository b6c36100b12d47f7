/*
 * Shows a list of edit items as the sections of one grouped table and carries calls both ways:
 * table questions go to the item that owns the section, and item reports become table updates,
 * focus changes or messages to the host. Setup hands the calendar item to all items, then collects
 * those that show in _currentItems. Section numbers are counted from that list, so it and the
 * table must change together. While items are prepared or configured, their requests for rows and
 * heights are only noted and met later.
 */
#include "vesprane/editor/ZvCalendarItemEditor.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Format.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "platform/toolkit/navigation/BarButtonItem.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"
#include "vesprane/editor/EditorStyle.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kFooterHeightOfNewItem = 5;
constexpr float kFooterHeightOfSavedItem = 40;
constexpr int kNumberOfFocusTags = 4;

// Searches depth first, a view before its subviews. The tag alone is not enough: the view must
// also accept focus, so containers that share the number are passed over. Null when nothing fits.
Ref<View> fieldWithTag(const Ref<View>& view, int tag)
{
    if (view->tag() == tag && view->canBecomeFirstResponder())
        return view;
    for (const auto& subview : view->subviews()) {
        if (auto field = fieldWithTag(subview, tag))
            return field;
    }
    return nullptr;
}

} // namespace

ZvCalendarItemEditor::ZvCalendarItemEditor()
    : TableViewController(TableViewStyle::Grouped),
      _cancelButton(make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, &ZvCalendarItemEditor::cancel))),
      _doneButton(make<BarButtonItem>(BarButtonSystemItem::Done, weakly(this, &ZvCalendarItemEditor::done))),
      _leftSpace(make<BarButtonItem>(BarButtonSystemItem::FixedSpace)),
      _rightSpace(make<BarButtonItem>(BarButtonSystemItem::FixedSpace))
{
}

ZvCalendarItemEditor::~ZvCalendarItemEditor()
{
    _dismissDialog(false);
}

void ZvCalendarItemEditor::didConstruct()
{
    setTitle(preferredTitle());
}

void ZvCalendarItemEditor::setCalendarItem(const Ref<ZvCalendarItem>& calendarItem)
{
    // Setting the same object again does nothing, so it does not refresh the items. Before the
    // view is loaded the object is only stored, and viewDidLoad sets it up.
    if (calendarItem == _calendarItem)
        return;
    _calendarItem = calendarItem;
    if (isViewLoaded())
        setupForEvent();
}

// The view

void ZvCalendarItemEditor::loadView()
{
    Rect frame = Application::shared().applicationFrame();
    if (isInPopover())
        frame.width = kEditorPopoverWidth;

    const auto table = make<ZvCalendarItemEditorTableView>(frame);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    table->setKeyboardDismissMode(KeyboardDismissMode::OnDrag);
    styleEditorTable(table, nullptr);
    setView(table);
    // A remembered field belongs to an earlier view and cannot take focus in the new one.
    _responderToRestore = nullptr;
}

void ZvCalendarItemEditor::viewDidLoad()
{
    _placeButtons(true);
    if (_calendarItem)
        setupForEvent();

    _lastAuthorizationStatus = ZvEventStore::authorizationStatusForEntityType(entityType());
    _followAuthorizationStatus();

    auto& center = NotificationCenter::defaultCenter();
    for (const std::string& name : notificationNamesForLocaleChange())
        _observations.push_back(center.addObserver(name, weakly(this, &ZvCalendarItemEditor::_localeChanged)));
    // Both notifications reach one handler, which tells from the name and the end frame whether
    // the keyboard leaves.
    for (const char* name : {KeyboardWillHideNotification, KeyboardWillChangeFrameNotification})
        _observations.push_back(
            center.addObserver(name, weakly(this, &ZvCalendarItemEditor::_keyboardFrameWillChange)));
    _observeStore();
}

void ZvCalendarItemEditor::setupForEvent()
{
    const bool isNew = _calendarItem && _calendarItem->isNew();
    _setUpButtons();
    // The host gets its turn before the items read the calendar item, so they pick up whatever it
    // fills in.
    if (const auto host = editorDelegate(); host && _calendarItem)
        host->editorPrepareCalendarItemForEdit(this, _calendarItem);
    prepareEditItems();

    const float footerHeight = isNew ? kFooterHeightOfNewItem : kFooterHeightOfSavedItem;
    tableView()->setTableFooterView(make<View>(Rect(0, 0, tableView()->bounds().width, footerHeight)));
    // Comes after preparation, when the host and the items have already written what they add on
    // their own.
    _copyEventForPossibleRevert();

    // A new item set before the editor appears gets its title focused in viewDidAppear; one set
    // while the editor is on screen gets it at once, in the next step. An existing item never
    // takes focus by itself.
    _givesTitleFocus = isNew && !_hasAppeared;
    if (isNew && _hasAppeared && !_isShowingAccessDeniedView())
        _focusTitle();
}

void ZvCalendarItemEditor::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);

    const auto table = tableView();
    const int lastSection = table->numberOfSections() - 1;
    if (_scrollToNotes) {
        table->scrollToRowAtIndexPathAtScrollPositionAnimated({lastSection, 0}, TableViewScrollPosition::Top, false);
    } else if (const int section = std::exchange(_sectionToRestore, 0)) {
        // The section is used once, and 0 stands for none, as the top needs no scrolling. The
        // table may have shrunk meanwhile: section 5 of a table that now has four sections becomes
        // 3.
        table->scrollToRowAtIndexPathAtScrollPositionAnimated({std::min(section, lastSection), 0},
                                                              TableViewScrollPosition::Middle, false);
    }
}

void ZvCalendarItemEditor::viewDidAppear(bool)
{
    _hasAppeared = true;
    if (_isShowingAccessDeniedView())
        return;
    // The title of a new item goes before a field to restore. The flag is cleared only here, after
    // the check for the access view, so the wish for focus outlasts an appearance in which that
    // view covers the table.
    if (std::exchange(_givesTitleFocus, false))
        _focusTitle();
    else if (const auto responder = _responderToRestore)
        responder->becomeFirstResponder();
}

void ZvCalendarItemEditor::viewWillDisappear(bool)
{
    _hasAppeared = false;
}

void ZvCalendarItemEditor::viewDidDisappear(bool)
{
    for (const Item& item : editItems()) {
        // An item with a page is left alone; it ends through the completion of its page.
        if (item->isInline())
            item->endInlineEditing();
    }
}

void ZvCalendarItemEditor::applicationDidResume()
{
    for (const Item& item : editItems())
        item->applicationDidResume();
}

Size ZvCalendarItemEditor::preferredContentSize()
{
    // With unlimited room the table answers with the height of its whole content. On a tablet the
    // width stays at 320, whatever the content asks.
    const Size size = tableView()->sizeThatFits(kUnlimitedRoom);
    return {isTablet() ? kEditorPopoverWidth : size.width, size.height};
}

void ZvCalendarItemEditor::_localeChanged()
{
    // Fetches cells and heights anew, but does not refresh or reset the items.
    tableView()->reloadData();
}

// The items

const ZvCalendarItemEditor::Items& ZvCalendarItemEditor::editItems()
{
    // The list is built on first use and then kept. An empty list counts as built too.
    if (!_allItems)
        _allItems = _editItems();
    return *_allItems;
}

void ZvCalendarItemEditor::prepareEditItems()
{
    _isPreparingItems = true;
    // All items get their delegate before any gets its data, since taking the data refreshes an
    // item and may already make it report or ask for rows.
    for (const Item& item : editItems())
        item->setDelegate(this);
    for (const Item& item : editItems())
        item->setCalendarItemStore(_calendarItem, _store);
    // Visibility is settled only when every item holds its new values, because it can depend on
    // them.
    _configureVisibleItems();
    _isPreparingItems = false;

    // Row changes asked for during preparation are covered by the full reload that follows, so
    // none stays pending.
    _needsReload = false;
    tableView()->reloadData();
}

void ZvCalendarItemEditor::_detachItems()
{
    // Goes through the items only if they were ever built; detaching must not create them.
    for (const Item& item : _allItems.value_or(Items()))
        item->setDelegate(nullptr);
    _currentEditItem = nullptr;
}

bool ZvCalendarItemEditor::shouldDisplayEditItemWithVisibility(const Item& item, EditItemVisibility visibility)
{
    return item->shouldAppearWithVisibility(visibility);
}

void ZvCalendarItemEditor::_configureVisibleItems()
{
    Items visible;
    // Until the new list is complete, reports from items are held back and lookups still see the
    // old one.
    _isConfiguringItems = true;
    for (const Item& item : editItems()) {
        // The order matters: configuring adapts an item to the calendar, so it is asked only of
        // items that pass the visibility test. Without a calendar item nothing shows and the table
        // is empty.
        if (_calendarItem && shouldDisplayEditItemWithVisibility(item, _visibility) &&
            item->configureForCalendarConstraints(_calendarItem->calendar()))
            visible.push_back(item);
    }
    _isConfiguringItems = false;
    _currentItems = std::move(visible);
}

void ZvCalendarItemEditor::setEditItemVisibilityAnimated(EditItemVisibility visibility, bool animated)
{
    // An unchanged value ends here. Before the view is loaded the new value is just kept, and the
    // first configuration uses it.
    if (std::exchange(_visibility, visibility) == visibility || !isViewLoaded())
        return;

    // Comparing what showed with what shows also holds for an item whose value has changed since it appeared.
    const auto sectionsOnlyIn = [](const Items& items, const Items& others) {
        // Collects the section numbers, counted within items, of those missing from others. An
        // item with two subsections adds two numbers.
        std::vector<int> sections;
        int section = 0;
        for (const Item& item : items) {
            for (int left = item->numberOfSubsections(); left > 0; --left, ++section) {
                if (std::ranges::find(others, item) == others.end())
                    sections.push_back(section);
            }
        }
        return sections;
    };

    const auto animation = animated ? TableViewRowAnimation::Fade : TableViewRowAnimation::None;
    _updateTable([&](TableView& table) {
        // The old list must be copied before it is replaced. Deletions are numbered by the old
        // list and insertions by the new: from A, C to A, B, C with two subsections in B, nothing
        // is deleted and sections 1 and 2 are inserted.
        const Items before = _currentItems;
        _configureVisibleItems();
        table.deleteSectionsWithRowAnimation(sectionsOnlyIn(before, _currentItems), animation);
        table.insertSectionsWithRowAnimation(sectionsOnlyIn(_currentItems, before), animation);
    });
}

bool ZvCalendarItemEditor::_isVisible(const Item& item) const
{
    return std::ranges::find(_currentItems, item) != _currentItems.end();
}

int ZvCalendarItemEditor::firstSectionForEditItem(const Item& item) const
{
    // Adds up the subsections of the visible items before this one. With 1, 2 and 1 subsections,
    // the third item starts at 3. An item that is not visible yields the total, 4, which is no
    // valid section, so callers that touch rows check _isVisible first.
    int section = 0;
    for (const Item& current : _currentItems) {
        if (current == item)
            break;
        section += current->numberOfSubsections();
    }
    return section;
}

IndexRange ZvCalendarItemEditor::sectionsForEditItem(const Item& item) const
{
    return {firstSectionForEditItem(item), item->numberOfSubsections()};
}

ZvCalendarItemEditor::Subsection ZvCalendarItemEditor::_getEditItemAndSubsectionForSection(int section) const
{
    // Takes off each item's subsections until the rest fits. With 1, 2 and 1 subsections, section
    // 2 leaves 1 after the first item and so is subsection 1 of the second. A section past the end
    // stops the program.
    int index = section;
    for (const Item& item : _currentItems) {
        if (index < item->numberOfSubsections())
            return {item, index};
        index -= item->numberOfSubsections();
    }
    failPrecondition(format("Tried to access section %ld with no corresponding edit item", section));
}

ZvCalendarItemEditor::Rows ZvCalendarItemEditor::_tableRows(const Item& item, Rows rows) const
{
    // Works on a copy of the rows: only the section moves, from the item's own count to the
    // table's.
    const int firstSection = firstSectionForEditItem(item);
    for (IndexPath& row : rows)
        row.section += firstSection;
    return rows;
}

// The table

int ZvCalendarItemEditor::numberOfSectionsInTableView(const Ref<TableView>&)
{
    // Null matches no item, so the count runs through the whole list and gives the total.
    return firstSectionForEditItem(nullptr);
}

int ZvCalendarItemEditor::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    const auto [item, subsection] = _getEditItemAndSubsectionForSection(section);
    return item->numberOfSubitemsInSubsection(subsection);
}

Ref<TableViewCell> ZvCalendarItemEditor::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto [item, subsection] = _getEditItemAndSubsectionForSection(indexPath.section);
    return item->cellForSubitemAtIndexInSubsection(indexPath.row, subsection);
}

std::optional<float> ZvCalendarItemEditor::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                            IndexPath indexPath)
{
    const auto [item, subsection] = _getEditItemAndSubsectionForSection(indexPath.section);
    // Rows are narrower than the table by the inset on both sides, and items that wrap text need
    // the real width.
    const float width = tableView->bounds().width - 2 * tableView->backgroundInset();
    const float height = item->defaultCellHeightForSubitemAtIndexInSubsectionForWidth(indexPath.row, subsection, width);
    // Zero from an item becomes no answer, which leaves the table its standard height.
    return height > 0 ? std::optional(height) : std::nullopt;
}

float ZvCalendarItemEditor::tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section)
{
    const Subsection subsection = _getEditItemAndSubsectionForSection(section);
    // An item's footer belongs under its last subsection only; the sections before it get no
    // height.
    return subsection.isLast() ? subsection.item->footerHeightForWidth(tableView->bounds().width) : 0;
}

Ref<View> ZvCalendarItemEditor::tableViewViewForFooterInSection(const Ref<TableView>&, int section)
{
    const Subsection subsection = _getEditItemAndSubsectionForSection(section);
    return subsection.isLast() ? subsection.item->footerView() : nullptr;
}

std::optional<IndexPath> ZvCalendarItemEditor::tableViewWillSelectRowAtIndexPath(const Ref<TableView>&,
                                                                                 IndexPath indexPath)
{
    const auto [item, subsection] = _getEditItemAndSubsectionForSection(indexPath.section);
    const bool canSelect = item->editorCanSelectSubitemInSubsection(this, indexPath.row, subsection);
    return canSelect ? std::optional(indexPath) : std::nullopt;
}

void ZvCalendarItemEditor::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    // Keeps the editor alive while the items save and run their handlers, which may make its owner
    // let go of it.
    const Ref<ZvCalendarItemEditor> self(this);

    const auto cell = tableView->cellForRowAtIndexPath(indexPath);
    // A row out of view has no cell and still counts as selectable; only a visible cell without a
    // selection style is passed over.
    if (!cell || cell->selectionStyle() != TableViewCellSelectionStyle::None) {
        const auto [item, subsection] = _getEditItemAndSubsectionForSection(indexPath.section);
        // Saving can end the editing and clear _currentEditItem, so the item is held here for the
        // focus step below.
        const Item editing = _currentEditItem;
        if (editing && editing != item) {
            // Another item must save before this row opens. If its page refuses, the selection is
            // taken back and the earlier editing goes on.
            if (!editing->saveAndDismissWithForce(false)) {
                tableView->clearSelectionAnimated(true);
                return;
            }
        } else if (item->editorShouldClearSelectionFromSubitemInSubsection(self, indexPath.row, subsection)) {
            tableView->clearSelectionAnimated(true);
        }

        // The field edited before gives up the focus, except in a popover, where it keeps it.
        if (const auto field = editing ? editing->selectedResponder() : nullptr; field && !isInPopover())
            field->resignFirstResponder();
        item->editorDidSelectSubitemInSubsection(self, indexPath.row, subsection);
    }
    // Comes after the item's handler and so also drops a field remembered when that handler
    // started inline editing.
    _responderToRestore = nullptr;
    tableView->clearSelectionAnimated(true);
}

void ZvCalendarItemEditor::tableViewDidDeselectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto [item, subsection] = _getEditItemAndSubsectionForSection(indexPath.section);
    item->editorDidDeselectSubitemInSubsection(this, indexPath.row, subsection);
}

void ZvCalendarItemEditor::scrollViewDidScroll(const Ref<ScrollView>& scrollView)
{
    // The access view moves with the scrolled bounds, so it keeps covering the visible part of the
    // table.
    if (_isShowingAccessDeniedView())
        _accessDeniedView->setFrame(scrollView->bounds());
    for (const Item& item : editItems())
        item->editorDidScroll(this);
}

// Heights

void ZvCalendarItemEditor::tableViewDidStartReload(const Ref<TableView>&)
{
    // From here until the reload has finished, items that ask for new heights while making cells
    // are put off.
    _ignoresHeightChanges = true;
}

void ZvCalendarItemEditor::tableViewDidFinishReload(const Ref<TableView>&)
{
    _tableViewDidUpdateHeights();
}

void ZvCalendarItemEditor::_updateTable(const std::function<void(TableView&)>& changes)
{
    const auto table = tableView();
    // Set before the batch opens, because the table may fetch cells during it and an item may then
    // ask for a height change; measuring at that point would open a batch inside this one.
    _ignoresHeightChanges = true;
    table->beginUpdates();
    changes(*table);
    table->endUpdates();
    _tableViewDidUpdateHeights();
    _reportHeightChange(true);
}

void ZvCalendarItemEditor::_tableViewDidUpdateHeights()
{
    _ignoresHeightChanges = false;
    // Waits for the next turn of the run loop, when the current update is over. The flag stays set
    // until the heights are measured.
    if (_hasPendingHeightChange)
        _heightReplay = RunLoop::main().after(0, weakly(this, &ZvCalendarItemEditor::_measureHeights));
}

void ZvCalendarItemEditor::editItemRequiresHeightChange(const Item&)
{
    // During a reload, a batch or preparation the request is only noted, and several of them end
    // in one measurement. Otherwise the heights are measured at once.
    if (_ignoresHeightChanges || _isPreparingItems || _isConfiguringItems)
        _hasPendingHeightChange = true;
    else
        _measureHeights();
}

void ZvCalendarItemEditor::_measureHeights()
{
    // An empty batch keeps the cells, and with them the focus and the text being typed.
    _hasPendingHeightChange = false;
    performWithoutAnimation([table = tableView()] {
        table->beginUpdates();
        table->endUpdates();
    });
    // The host hears of this without animation, to match the table; changes of rows or sections
    // are reported with it.
    _reportHeightChange(false);
}

void ZvCalendarItemEditor::editItemRequiresPopoverSizeUpdate(const Item&)
{
    _reportHeightChange(true);
}

void ZvCalendarItemEditor::_reportHeightChange(bool animated)
{
    if (const auto host = editorDelegate())
        host->editorDidChangeHeightAnimated(this, animated);
}

// Rows that items ask about

void ZvCalendarItemEditor::editItemWantsRowInsertionsRowDeletionsRowReloads(const Item& item, const Rows& insertions,
                                                                            const Rows& deletions, const Rows& reloads)
{
    if (_isPreparingItems || _isConfiguringItems) {
        // No table change is made while the lists are unsettled. Preparation reloads anyway, and a
        // commit that reconfigures finds the flag and reloads.
        _needsReload = true;
    } else if (_isVisible(item)) {
        // Requests of an item that does not show are dropped, as it has no sections to change. An
        // item must already count its rows the new way when it asks, because the table counts them
        // again in the batch.
        _updateTable([&](TableView& table) {
            table.insertRowsAtIndexPathsWithRowAnimation(_tableRows(item, insertions), TableViewRowAnimation::Fade);
            table.deleteRowsAtIndexPathsWithRowAnimation(_tableRows(item, deletions), TableViewRowAnimation::Fade);
            table.reloadRowsAtIndexPathsWithRowAnimation(_tableRows(item, reloads), TableViewRowAnimation::Fade);
        });
    }
}

void ZvCalendarItemEditor::editItemWantsRowReload(const Item& item, IndexPath row)
{
    if (_isVisible(item))
        tableView()->reloadRowsAtIndexPathsWithRowAnimation(_tableRows(item, {row}), TableViewRowAnimation::Fade);
}

void ZvCalendarItemEditor::editItemPerformActionsOnCellAtSubitemInSubsectionActions(const Item& item, int subitem,
                                                                                    int subsection,
                                                                                    const CellActions& actions)
{
    const IndexPath row{firstSectionForEditItem(item) + subsection, subitem};
    // The row number means nothing for a hidden item, so its action gets null without asking the
    // table.
    actions(_isVisible(item) ? tableView()->cellForRowAtIndexPath(row) : nullptr);
}

void ZvCalendarItemEditor::editItemWantsIndexPathsScrolledToVisible(const Item& item, const Rows& rows)
{
    constexpr float kRoomBelow = 20;

    const auto table = tableView();
    // A table with a bottom inset is not scrolled from here.
    if (!_isVisible(item) || table->contentInset().bottom != 0)
        return;

    Rect area = Rect::null();
    for (const IndexPath row : _tableRows(item, rows))
        area = area.unionWith(table->rectForRowAtIndexPath(row));
    // The negative inset enlarges the area downwards: rows from 100 to 140 are scrolled as 100 to
    // 160. No rows leave the area empty, and then nothing moves.
    if (!area.isEmpty())
        table->scrollRectToVisibleAnimated(area.insetBy({.bottom = -kRoomBelow}), true);
}

// Editing and focus

void ZvCalendarItemEditor::editItemDidStartEditing(const Item& item)
{
    _currentEditItem = item;
    // Only an inline field is remembered, so that focus and scroll position can come back when the
    // editor appears again.
    if (item->isInline()) {
        _responderToRestore = item->selectedResponder();
        _sectionToRestore = firstSectionForEditItem(item);
        editItemWantsKeyboardPinned(item, item->shouldPinKeyboard());
    }
    // Every item hears of it, hidden ones and the one that started included, so a listener must
    // compare the item with itself.
    for (const Item& listener : editItems())
        listener->editorDidStartEditingItem(this, item);
}

void ZvCalendarItemEditor::editItemDidEndEditing(const Item& item)
{
    // An inline item has no page that saves for it, so the end of its editing is the moment to
    // write its value.
    if (item->isInline())
        item->saveAndDismissWithForce(false);
    // When another item has already taken over, a late end of the earlier one must not clear it.
    if (_currentEditItem == item)
        _currentEditItem = nullptr;
}

void ZvCalendarItemEditor::editItemDidCommitFromDetailViewController(const Item& item, bool fromDetailViewController)
{
    // Added to what is already pending, so a request noted during preparation is not lost.
    _needsReload |= fromDetailViewController;
    if (!_isPreparingItems && !_isConfiguringItems) {
        if (item->requiresReconfigurationOnCommit()) {
            const Items before = _currentItems;
            _configureVisibleItems();
            // A value may hide or show other items; only a list that really differs needs a
            // reload.
            _needsReload |= _currentItems != before;
        }
        // An inline commit that changes no visibility gets past this without a reload, which keeps
        // the cell being typed in.
        if (std::exchange(_needsReload, false)) {
            tableView()->reloadData();
            _reportHeightChange(true);
        }
    }

    // The defaults that a new item is given are not yet a reason to save it.
    if (_calendarItem && _calendarItem->hasChanges() && !(_isPreparingItems && _calendarItem->isNew()))
        _setWantsToEnableDoneButton(true);
    // Posted for every commit, those during preparation included.
    NotificationCenter::defaultCenter().post(ZvCalendarItemEditorDidUpdateSubitemsNotification, this);
}

void ZvCalendarItemEditor::editItemTextViewShouldReturn(const Item&, const Ref<View>& field)
{
    // Focus goes round the tags 0 to 3: after 3 comes (3 + 1) % 4 = 0. If the next tag has no
    // field in the table's present views, the current field gives up the focus.
    if (const auto next = fieldWithTag(tableView(), (field->tag() + 1) % kNumberOfFocusTags))
        next->becomeFirstResponder();
    else
        field->resignFirstResponder();
}

void ZvCalendarItemEditor::_focusTitle()
{
    // Expects the title in the first row, in a field tagged 0. If that row has no cell or no such
    // field, the focus stays as it is.
    const auto cell = tableView()->cellForRowAtIndexPath({0, 0});
    if (const auto field = cell ? fieldWithTag(cell, 0) : nullptr)
        field->becomeFirstResponder();
}

void ZvCalendarItemEditor::_keyboardFrameWillChange(const Notification& notification)
{
    const auto& window = Application::shared().window();
    // A keyboard whose end frame lies outside the window counts as leaving, even without the
    // notification that it hides.
    const bool leaves = notification.name == KeyboardWillHideNotification ||
                        !keyboardEndFrame(notification).intersects(window->bounds());
    // A rotation can move the keyboard away for a moment, so the field to restore is kept then.
    // Otherwise its leaving means that no field should regain focus later.
    if (leaves && !window->isRotating())
        _responderToRestore = nullptr;
}

} // namespace vesprane
