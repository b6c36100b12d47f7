#pragma once

#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/reminders/ZvExpandingTextView.h"

namespace vesprane {

/// A row that is one growing text view, after a label in the label-and-value style.
class ZvReminderInlineEditItemCell : public TableViewCell {
public:
    explicit ZvReminderInlineEditItemCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                          std::string reuseIdentifier = {});

    const Ref<ZvExpandingTextView>& textView() const { return _textView; }
    std::string placeholder() const { return _textView->placeholder(); }
    void setPlaceholder(std::string_view placeholder) { _textView->setPlaceholder(placeholder); }
    /// Above the text, and again below it.
    float verticalPadding() const { return _verticalPadding; }
    void setVerticalPadding(float padding);

    /// The height of the row for the whole text at a row width.
    float heightNeededForContentWidth(float width);

    bool becomeFirstResponder() override { return _textView->becomeFirstResponder(); }
    /// The whole row is the text's: a tap on the label or beside the text starts typing too.
    Ref<View> hitTestWithEvent(Point point, const TouchEvent& event) override;
    void layoutSubviews() override;

private:
    struct TextColumn {
        float x = 0;
        float width = 0;
    };

    TextColumn _textColumnForContentWidth(float width);

    const Ref<ZvExpandingTextView> _textView;
    float _verticalPadding = 0;
    float _lastSeenContentWidth = 0;
};

} // namespace vesprane
