#pragma once

#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/cells/ZvPlaceholderTextView.h"

namespace vesprane {

/// A row that is all one text view for notes.
class CalendarNotesCell : public TableViewCell {
public:
    explicit CalendarNotesCell(TableViewCellStyle style = TableViewCellStyle::Default,
                               std::string reuseIdentifier = {});

    /// The notes are read and written here.
    const Ref<ZvPlaceholderTextView>& textView() const { return _textView; }

    std::string placeholder() const { return _textView->placeholder(); }
    void setPlaceholder(std::string_view placeholder) { _textView->setPlaceholder(placeholder); }

    /// A text that the cell keeps for its owner, apart from what the text view shows.
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }

    bool becomeFirstResponder() override { return _textView->becomeFirstResponder(); }
    void layoutSubviews() override;

private:
    Ref<ZvPlaceholderTextView> _textView;
    std::string _text;
};

} // namespace vesprane
