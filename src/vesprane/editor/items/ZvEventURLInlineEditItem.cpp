/*
 * Shows an event's link as readable text and turns the text back into a link on saving. The field
 * is filled once, when its cell is made, and that text is remembered so that an untouched field
 * writes nothing. Links with the message scheme are treated as if there were none.
 */
#include "vesprane/editor/items/ZvEventURLInlineEditItem.h"

#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

namespace {

bool isMessageLink(const std::optional<Url>& url)
{
    return url && url->hasScheme("message");
}

std::string textOf(const std::optional<Url>& url)
{
    if (!url || isMessageLink(url))
        return {};
    // For example, "a%20b" is shown as "a b", and saving puts the escapes back. A link that cannot
    // be unescaped is shown as it stands.
    return removingPercentEscapes(url->absoluteString()).value_or(url->absoluteString());
}

} // namespace

bool ZvEventURLInlineEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const
{
    // Without a calendar the field is not offered.
    return calendar && calendar->constraints().supportsURLField;
}

Ref<TableViewCell> ZvEventURLInlineEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    if (!_cell) {
        _cell = makeTextFieldCell(localized("URL", kGeneralTable), this);
        const auto field = _cell->editableTextField();
        field->setTextColor(Color::defaultText());
        field->setClearButtonMode(TextFieldViewMode::WhileEditing);
        field->setKeyboardType(KeyboardType::Url);
        field->setAutocorrectionType(TextAutocorrectionType::No);
        field->setAutocapitalizationType(TextAutocapitalizationType::None);
        field->setReturnKeyType(ReturnKeyType::Done);
        field->setText(textOf(event()->URL()));
        _shown.remember(field->text());
    }
    return _cell;
}

bool ZvEventURLInlineEditItem::saveAndDismissWithForce(bool)
{
    if (_cell && _shown.takeChange(_cell->editableTextField()->text())) {
        const std::string link = addingPercentEscapes(_cell->editableTextField()->text());
        // A message link looks like an empty field, so an empty text must not replace it. Any
        // other link can be cleared by emptying the field.
        if (!link.empty() || !isMessageLink(event()->URL()))
            event()->setURL(Url::parse(link));
    }
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

bool ZvEventURLInlineEditItem::textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>&, TextRange,
                                                                                       const std::string&)
{
    // Edits are never refused; the question only serves to report that the text is changing.
    notifyTextChanged();
    return true;
}

} // namespace vesprane
