/*
 * Gives the title and the location a text field each and copies typed text to the item when the
 * form is saved. The cells are kept in _rows, so what is typed outlives a table reload, and each
 * row's remembered text tells a user's change from text the item put there. Until
 * saveAndDismissWithForce runs, the item still has the old values.
 */
#include "vesprane/editor/items/ZvCalendarItemTitleInlineEditItem.h"

#include "platform/tallix/objects/ZvCalendarItem.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

namespace {

constexpr int kTitleRow = 0;
constexpr int kLocationRow = 1;
constexpr float kRowHeight = 45;

} // namespace

void ZvCalendarItemTitleInlineEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& item,
                                                             const Ref<ZvEventStore>& store)
{
    if (item != calendarItem())
        reset();
    ZvCalendarItemEditItem::setCalendarItemStore(item, store);
}

float ZvCalendarItemTitleInlineEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int, int, float)
{
    return kRowHeight;
}

Ref<TableViewCell> ZvCalendarItemTitleInlineEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    if (subitem != kTitleRow && subitem != kLocationRow)
        return nullptr;

    Row& row = _rows.at(subitem);
    if (!row.cell)
        row.cell = _makeCell(subitem);

    // The table may reload while the user is typing, and what is typed is not in the item yet.
    const auto field = row.cell->editableTextField();
    const std::string value = subitem == kTitleRow ? calendarItem()->title() : calendarItem()->location();
    // With "Lunch" remembered and "Lunch at one" typed, the field is left alone; an untouched
    // field is filled from the item again.
    if (!value.empty() && !row.shown.differsFrom(field->text())) {
        field->setText(StringWithLineEndingsRemoved(value));
        // What the field shows is remembered, not the item's value: a title ending in a line feed
        // differs from its trimmed text, and would otherwise look edited and be written back.
        row.shown.remember(field->text());
    }
    return row.cell;
}

Ref<TableViewCell> ZvCalendarItemTitleInlineEditItem::_makeCell(int row)
{
    const bool isLocation = row == kLocationRow;
    const auto cell = makeTextFieldCell(
        localized(isLocation ? "LOCATION_PLACEHOLDER" : "TITLE_PLACEHOLDER", kEventEditingTable), this);
    cell->editableTextField()->setTag(isLocation ? kLocationFocusTag : kTitleFocusTag);
    cell->editableTextField()->setClearButtonMode(isLocation ? TextFieldViewMode::WhileEditing
                                                             : TextFieldViewMode::Never);
    addStylingToCellForSubitemAtIndexInSubsection(cell, row, 0);
    return cell;
}

void ZvCalendarItemTitleInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell,
                                                                                      int subitem, int subsection)
{
    ZvCalendarItemEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);

    const auto field = cell->editableTextField();
    field->setTextColor(Color::black());
    if (const auto& style = styleProvider()) {
        field->setFont(style->editorTitleFont().value_or(style->defaultTextFont().value_or(field->font())));
        field->setTextColor(style->editorTitleColor().value_or(style->defaultTextColor().value_or(Color::black())));
    }
}

std::optional<std::string> ZvCalendarItemTitleInlineEditItem::Row::takeTypedText()
{
    // A row whose cell was never made has nothing to save. takeChange remembers the new text, so a
    // second save without more typing finds nothing. A cleared field counts as a change and gives
    // an empty string, not an empty optional.
    if (!cell || !shown.takeChange(cell->editableTextField()->text()))
        return std::nullopt;
    return StringWithLineEndingsRemoved(cell->editableTextField()->text());
}

bool ZvCalendarItemTitleInlineEditItem::saveAndDismissWithForce(bool)
{
    if (const auto title = _rows[kTitleRow].takeTypedText())
        calendarItem()->setTitle(*title);
    if (const auto location = _rows[kLocationRow].takeTypedText())
        calendarItem()->setLocation(*location);
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

bool ZvCalendarItemTitleInlineEditItem::textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>&,
                                                                                                TextRange,
                                                                                                const std::string&)
{
    // Sent before the field takes the change, since the return value is what lets it through; a
    // listener that reads the field here still sees the old text.
    notifyTextChanged();
    return true;
}

bool ZvCalendarItemTitleInlineEditItem::textFieldShouldReturn(const Ref<TextField>& field)
{
    if (const auto editor = delegate())
        editor->editItemTextViewShouldReturn(this, field);
    // The editor has already been told and decides what follows, so the field does nothing more
    // itself.
    return false;
}

} // namespace vesprane
