/*
 * Lists the priority levels and puts a check beside the one that the stored number falls under.
 * The page stores a number while the rows stand for levels, so it converts number to level to draw
 * the check and level to number when a row is tapped.
 */
#include "vesprane/reminders/pages/ZvReminderPriorityEditViewController.h"

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/Priorities.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

constexpr const char* kCellReuseIdentifier = "kZvReminderPriorityEditViewControllerCellReuseIdentifier";
// Rows 0 to 3 are cast straight to PriorityLevel, so this count and the order of that enum must
// agree.
constexpr int kNumberOfLevels = 4;

} // namespace

ZvReminderPriorityEditViewController::ZvReminderPriorityEditViewController(const Rect& frame,
                                                                           const Ref<ZvStyleProvider>& styleProvider)
    : ZvEditItemViewController(frame, styleProvider)
{
    setTitle(localized("PRIORITY_DETAIL_NAV_TITLE", kReminderEditingTable));
}

ZvReminderPriorityEditViewController::~ZvReminderPriorityEditViewController()
{
    // The table is null if the view never loaded.
    if (_table) {
        _table->setDelegate(nullptr);
        _table->setDataSource(nullptr);
    }
}

void ZvReminderPriorityEditViewController::loadView()
{
    _table = loadGroupedTable(this);
}

int ZvReminderPriorityEditViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return kNumberOfLevels;
}

Ref<TableViewCell> ZvReminderPriorityEditViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                                        IndexPath indexPath)
{
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellReuseIdentifier);
    if (!cell)
        cell = make<TableViewCell>(TableViewCellStyle::Default, kCellReuseIdentifier);
    const auto level = static_cast<PriorityLevel>(indexPath.row);
    cell->textLabel()->setText(CalStringForPriorityLevel(level));
    styleCellTexts(cell, styleProvider());
    styleCellBackground(cell, styleProvider());
    if (styleOf(styleProvider(), &ZvStyleProvider::cellBackgroundViewClass))
        cell->textLabel()->setBackgroundColor(Color::clear());
    // Set for each cell, checked or not, because a reused cell may still carry the check of
    // another row.
    setCellChecked(cell, level == CalPriorityLevelForPriority(_priority));
    return cell;
}

void ZvReminderPriorityEditViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                                            IndexPath indexPath)
{
    // Must be worked out before _priority changes, or the old row would keep its check.
    const int current = static_cast<int>(CalPriorityLevelForPriority(_priority));
    setCellChecked(tableView->cellForRowAtIndexPath({0, current}), false);
    // Checking after unchecking matters when the tapped row is the current one: it ends up
    // checked.
    setCellChecked(tableView->cellForRowAtIndexPath(indexPath), true);
    // Even a tap on the level already checked replaces a number between the levels with that
    // level's default.
    _priority = CalDefaultPriorityForPriorityLevel(static_cast<PriorityLevel>(indexPath.row));
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
}

} // namespace vesprane
