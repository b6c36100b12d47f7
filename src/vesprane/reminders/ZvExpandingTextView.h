#pragma once

#include "platform/toolkit/controls/TextView.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class Label;
}

namespace vesprane {

class ZvExpandingTextView;

/// Hears when the text needs more or less room than before.
class ZvExpandingTextViewDelegate : public TextViewDelegate {
public:
    virtual void textViewDidChangeContentHeight(const Ref<ZvExpandingTextView>& textView) = 0;

protected:
    ~ZvExpandingTextViewDelegate() = default;
};

/// A text view that never scrolls its own text: its owner makes it as high as the text, line by line as it is typed.
/// It shows a grey hint while it is empty.
class ZvExpandingTextView : public TextView {
public:
    explicit ZvExpandingTextView(const Rect& frame = {});

    std::string placeholder() const;
    void setPlaceholder(std::string_view placeholder);

    void setText(std::string_view text) override;
    void setFont(const Font& font) override;
    void setTextAlignment(TextAlignment alignment) override;
    void setBackgroundColor(const Color& color) override;
    void setContentOffset(Point) override {}
    void setContentSize(Size size) override;
    void layoutSubviews() override;

private:
    void _updatePlaceholder();

    Ref<Label> _placeholder;
    Subscription _textObservation;
};

} // namespace vesprane
