/*
 * Edits an event's notes in one text view, held by the single row of a table that does not scroll.
 * `setNoteText` writes to the text view, but typing changes only the text view until
 * `prepareValueForCommitAllowingAlert` copies the result back to `_noteText`. The row takes its
 * height from the table's bounds, so the table reloads itself whenever its height changes.
 */
#include "vesprane/editor/pages/ZvEventNotesEditItemViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/Resources.h"
#include "vesprane/editor/EditorStyle.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr float kMargin = 10;
constexpr float kPopoverHeight = 300;

/// A table whose one row follows its height.
class VwNotesTableView final : public TableView {
public:
    explicit VwNotesTableView(const Rect& frame) : TableView(frame, TableViewStyle::Grouped) {}

private:
    void boundsDidChange(const Rect& oldBounds) override
    {
        TableView::boundsDidChange(oldBounds);
        if (oldBounds.height != bounds().height)
            reloadData();
    }
};

} // namespace

ZvEventNotesEditItemViewController::ZvEventNotesEditItemViewController(const Rect& frame)
    : ZvEditItemViewController(frame), _cell(make<CalendarNotesCell>())
{
    setTitle(localized("NOTES", kGeneralTable));
}

void ZvEventNotesEditItemViewController::setNoteText(const std::string& text)
{
    // Compared with the text last set or committed, so setting the same text again leaves
    // uncommitted typing alone.
    if (std::exchange(_noteText, text) != text)
        _cell->textView()->setText(text);
}

void ZvEventNotesEditItemViewController::loadView()
{
    const auto table = make<VwNotesTableView>(initialFrame());
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    table->setScrollEnabled(false);
    table->setSectionHeaderHeight(kMargin);
    table->setSectionFooterHeight(kMargin);
    table->setDataSource(this);
    table->setDelegate(this);
    styleEditorTable(table, nullptr);
    setView(table);
}

void ZvEventNotesEditItemViewController::viewWillAppear(bool animated)
{
    ZvEditItemViewController::viewWillAppear(animated);
    // Layout makes the table fetch its row, so the text view is in place before it is asked to
    // take the keyboard.
    view()->layoutIfNeeded();
    becomeFirstResponder();
}

bool ZvEventNotesEditItemViewController::prepareValueForCommitAllowingAlert(bool)
{
    _noteText = _cell->textView()->text();
    return true;
}

Size ZvEventNotesEditItemViewController::preferredContentSize()
{
    return isTablet() ? Size{kEditorPopoverWidth, kPopoverHeight} : ZvEditItemViewController::preferredContentSize();
}

std::optional<float>
ZvEventNotesEditItemViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath)
{
    // In a table 460 high with a keyboard of 216, the row gets 460 - 20 - 216 = 224. The standard
    // row height is the floor when less room is left.
    const float keyboard =
        isInPopover() ? 0 : std::round(Application::shared().defaultKeyboardHeight(interfaceOrientation()));
    return std::max(tableView->bounds().height - 2 * kMargin - keyboard, kStandardRowHeight);
}

} // namespace vesprane
