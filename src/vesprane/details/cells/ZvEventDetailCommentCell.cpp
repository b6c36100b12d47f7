/*
 * Turns the cell's own text field into the input for a response comment. The constructor sets what
 * stays fixed, and `update` refills the text, font and colours from the event, or answers false
 * when no comment can be given.
 */
#include "vesprane/details/cells/ZvEventDetailCommentCell.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/TextField.h"
#include "vesprane/core/Resources.h"
#include "vesprane/details/cells/DetailStyle.h"

namespace vesprane {

ZvEventDetailCommentCell::ZvEventDetailCommentCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable, TableViewCellStyle::EditableText)
{
    editableTextField()->setReturnKeyType(ReturnKeyType::Done);
    editableTextField()->setClearButtonMode(TextFieldViewMode::WhileEditing);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

bool ZvEventDetailCommentCell::update()
{
    if (!isEditable() || !event() || !event()->canBeRespondedTo() || !event()->constraints().supportsResponseComments)
        return false;
    TextField& field = *editableTextField();
    // An update that arrives during typing would otherwise replace the words not yet saved with
    // the event's stored comment.
    if (!field.isEditing())
        field.setText(trimmedOfNewlines(event()->responseComment()));
    field.setFont(detailBodyFont());
    field.setTextColor(detailSecondaryColor());
    field.setPlaceholder(localized("ADD_COMMENTS", kInvitationsTable));
    field.setPlaceholderColor(detailSecondaryColor());
    setNeedsLayout();
    return true;
}

} // namespace vesprane
