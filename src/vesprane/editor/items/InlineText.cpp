/*
 * Small helpers shared by the rows that hold a text field.
 */
#include "vesprane/editor/items/InlineText.h"

#include "platform/foundation/text/Strings.h"

namespace vesprane {

std::string StringWithLineEndingsRemoved(std::string_view text)
{
    return trimmedOfCharacters(text, "\n");
}

Ref<TableViewCell> makeTextFieldCell(const std::string& placeholder, Weak<TextFieldDelegate> delegate)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::EditableText);
    cell->setTextFieldOffset(0);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->editableTextField()->setPlaceholder(placeholder);
    cell->editableTextField()->setDelegate(std::move(delegate));
    return cell;
}

void beginInlineEditing(ZvCalendarItemEditItem& item, const Ref<Responder>& field)
{
    item.setSelectedResponder(field);
    item.notifyDidStartEditing();
}

void finishInlineEditing(ZvCalendarItemEditItem& item)
{
    // Reported while the field is still the selected responder, so a listener can tell which field
    // it was; clearing comes last, the mirror image of beginInlineEditing.
    item.notifyDidEndEditing();
    item.setSelectedResponder(nullptr);
}

} // namespace vesprane
