/*
 * Shows the calendar's name in a text field and writes it back on saving. The cell is made on
 * first use and holds the typed text, so it is kept through a reset once the user has edited it.
 * The name that was replaced is remembered until it is taken back, which happens on a reset that
 * finds the calendar can no longer be renamed.
 */
#include "vesprane/calendars/items/ZvCalendarTitleEditItem.h"

#include "platform/tallix/objects/ZvCalendar.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/DisplayStrings.h"

#include <utility>

namespace vesprane {

void ZvCalendarTitleEditItem::reset()
{
    // Has to come first: giving up the rename clears the edited flag, and so lets the cell with
    // the typed name be dropped below.
    if (!_canBeRenamed())
        _giveUpRename();
    if (!_isEdited)
        _cell = nullptr;
}

bool ZvCalendarTitleEditItem::_canBeRenamed() const
{
    // The store takes a new name only from an account that lets its calendars be changed.
    return !calendar() || (!calendar()->isImmutable() && calendar()->constraints().allowsCalendarAddDeleteModify);
}

void ZvCalendarTitleEditItem::_giveUpRename()
{
    _isEdited = false;
    // Only a name that this field gave is taken back: one given elsewhere meanwhile is the calendar's own.
    if (const auto written = std::exchange(_writtenTitle, std::nullopt);
        written && calendar() && calendar()->title() == written->second)
        calendar()->setTitle(written->first);
}

Ref<TableViewCell> ZvCalendarTitleEditItem::cellForSubitemAtIndex(int)
{
    if (_cell)
        return _cell;

    _cell = make<TableViewCell>(TableViewCellStyle::EditableText);
    _cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    applyBackgroundStyle(styleProvider(), _cell);

    const auto field = _cell->editableTextField();
    field->setDelegate(this);
    field->setPlaceholder(localized("CALENDAR_NAME", kGeneralTable));
    field->setText(CalDisplayedTitleForCalendar(calendar()));
    field->setAutocapitalizationType(TextAutocapitalizationType::Sentences);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setEnabled(_canBeRenamed());
    if (const auto font = styleOf(styleProvider(), &ZvStyleProvider::defaultTextFont))
        field->setFont(*font);
    _colorText(field);
    return _cell;
}

bool ZvCalendarTitleEditItem::saveStateToCalendar(const Ref<ZvCalendar>& calendar)
{
    const auto field = _cell ? _cell->editableTextField() : nullptr;
    // The field shows the well-known calendars translated, which is not to be stored as a new name.
    if (!field || !field->isEnabled() || (!_isEdited && !calendar->isNew()))
        return false;
    const std::string title = field->text().empty() ? localized("UNTITLED_CALENDAR", kGeneralTable) : field->text();
    // Must run before setTitle(), which overwrites the old name. Saving "Work" and then "Sport"
    // over "Home" leaves the pair "Home" and "Sport": the first name is kept across repeated
    // saves, the second follows the latest.
    if (!calendar->isNew())
        _writtenTitle = std::pair(_writtenTitle ? _writtenTitle->first : calendar->title(), title);
    calendar->setTitle(title);
    return true;
}

bool ZvCalendarTitleEditItem::becomeFirstResponder()
{
    // Goes through the cell method so that the field exists even if the table has not asked for it
    // yet.
    cellForSubitemAtIndex(0)->editableTextField()->becomeFirstResponder();
    return true;
}

bool ZvCalendarTitleEditItem::textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>&, TextRange,
                                                                                      const std::string&)
{
    _isEdited = true;
    notifyStartedEditing();
    return true;
}

void ZvCalendarTitleEditItem::_colorText(const Ref<TextField>& field) const
{
    // The provider's colour wins in both states. Without one, the text is black during editing and
    // blue otherwise, which is why both the begin and the end of editing call this.
    field->setTextColor(styleOf(styleProvider(), &ZvStyleProvider::defaultTextColor)
                            .value_or(field->isEditing() ? Color::black() : Color::tableCellBlueText()));
}

} // namespace vesprane
