#pragma once

#include "platform/toolkit/controls/TextField.h"
#include "vesprane/editor/ZvCalendarItemEditItem.h"

// What the items that are typed into have in common.
namespace vesprane {

/// The tags by which the return key finds the next field.
enum FocusTag { kTitleFocusTag = 0, kLocationFocusTag = 1, kNotesFocusTag = 2 };

/// Without line feeds at either end; all other white space stays.
std::string StringWithLineEndingsRemoved(std::string_view text);

/// A row that is all one text field.
Ref<TableViewCell> makeTextFieldCell(const std::string& placeholder, Weak<TextFieldDelegate> delegate);

void beginInlineEditing(ZvCalendarItemEditItem& item, const Ref<Responder>& field);
void finishInlineEditing(ZvCalendarItemEditItem& item);

/// Remembers what a field showed, so that a value is written back only when the user has changed its text: a field
/// cannot show every value as it is.
class ShownText {
public:
    void remember(const std::string& text) { _text = text; }
    bool differsFrom(const std::string& text) const { return text != _text; }
    /// Whether the text is new; from now on it is the one remembered.
    bool takeChange(const std::string& text) { return std::exchange(_text, text) != text; }

private:
    std::string _text;
};

} // namespace vesprane
