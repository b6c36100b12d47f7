/*
 * Lists the repeat types as a checklist and tries to leave the page as soon as one is tapped. Row
 * counts, cells, heights, checks and taps all rely on `_typeAt`, which turns an index path into a
 * type. A non-empty `_customString` adds a section with one row at the top, which moves the simple
 * types from section 0 to section 1.
 */
#include "vesprane/editor/pages/ZvRecurrenceTypeEditItemViewController.h"

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/cells/PreferencesMultiLineCell.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

/// In the order of the repeat types.
constexpr const char* kTitleKeys[] = {"NEVER_DETAIL",    "DAILY_DETAIL",   "WEEKLY_DETAIL",
                                      "BIWEEKLY_DETAIL", "MONTHLY_DETAIL", "YEARLY_DETAIL"};

} // namespace

ZvRecurrenceTypeEditItemViewController::ZvRecurrenceTypeEditItemViewController(
    const Rect& frame, const Ref<ZvStyleProvider>& styleProvider)
    : ZvEditItemViewController(frame, styleProvider)
{
    setTitle(localized("RECURRENCE_DETAIL_NAV_TITLE", kEventEditingTable));
}

void ZvRecurrenceTypeEditItemViewController::loadView()
{
    _table = loadGroupedTable(this);
}

void ZvRecurrenceTypeEditItemViewController::setRepeatType(RepeatType type)
{
    // Kept even before the table exists, because cells built later read it for their check.
    _repeatType = type;
    if (!_table)
        return;
    // Only visible rows have cells to update. The others get their check when they are built.
    for (const IndexPath shown : _table->indexPathsForVisibleRows())
        setCellChecked(_table->cellForRowAtIndexPath(shown), _typeAt(shown) == type);
}

void ZvRecurrenceTypeEditItemViewController::setCustomString(const std::string& text)
{
    // A change between empty and non-empty text alters the number of sections, so the whole table
    // is reloaded.
    if (std::exchange(_customString, text) != text && _table)
        _table->reloadData();
}

RepeatType ZvRecurrenceTypeEditItemViewController::_typeAt(IndexPath indexPath) const
{
    // With a custom text, {0, 0} is the custom rule and {1, 2} is weekly; without one, {0, 2} is
    // weekly. The cast needs the simple types to be numbered from 0 in the order of `kTitleKeys`.
    const bool isCustom = !_customString.empty() && indexPath.section == 0;
    return isCustom ? RepeatType::Custom : static_cast<RepeatType>(indexPath.row);
}

int ZvRecurrenceTypeEditItemViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    // The first row is enough to tell which kind of section this is, since the two kinds never
    // mix.
    return _typeAt({section, 0}) == RepeatType::Custom ? 1 : static_cast<int>(std::size(kTitleKeys));
}

Ref<TableViewCell> ZvRecurrenceTypeEditItemViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                          IndexPath indexPath)
{
    const RepeatType type = _typeAt(indexPath);
    const auto cell = type == RepeatType::Custom
                          ? _makeCustomCell()
                          : makeChoiceCell(localized(kTitleKeys[indexPath.row], kEventEditingTable), styleProvider());
    setCellChecked(cell, type == _repeatType);
    return cell;
}

Ref<TableViewCell> ZvRecurrenceTypeEditItemViewController::_makeCustomCell() const
{
    const auto cell = make<PreferencesMultiLineCell>();
    cell->textLabel()->setText(_customString);
    styleCellTexts(cell, styleProvider());
    styleCellBackground(cell, styleProvider());
    return cell;
}

std::optional<float>
ZvRecurrenceTypeEditItemViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                         IndexPath indexPath)
{
    if (_typeAt(indexPath) != RepeatType::Custom)
        return std::nullopt;
    // The text wraps between the table's side insets: a table 320 wide with insets of 10 leaves
    // 300.
    const float width = tableView->bounds().width - 2 * tableView->backgroundInset();
    const auto font = styleOf(styleProvider(), &ZvStyleProvider::defaultTextFont);
    return PreferencesMultiLineCell::fitValueForWidthFont(_customString, width, font).height;
}

void ZvRecurrenceTypeEditItemViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                                              IndexPath indexPath)
{
    // The choice is stored before the page goes, so whoever reads `repeatType` afterwards gets the
    // new one.
    setRepeatType(_typeAt(indexPath));
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
    popIfNonModal();
}

} // namespace vesprane
