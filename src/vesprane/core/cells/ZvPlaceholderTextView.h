#pragma once

#include "platform/toolkit/controls/TextView.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class Label;
}

namespace vesprane {

/// A text view that shows a grey hint while it is empty.
class ZvPlaceholderTextView : public TextView {
public:
    explicit ZvPlaceholderTextView(const Rect& frame = {});

    std::string placeholder() const;
    void setPlaceholder(std::string_view placeholder);

    void setText(std::string_view text) override;
    void layoutSubviews() override;

private:
    Ref<Label> _placeholderLabel();
    void textChanged() { _updatePlaceholder(); }
    void _updatePlaceholder();

    Ref<Label> _placeholder;
    bool _showingPlaceholder = false;
    Subscription _textObservation;
};

} // namespace vesprane
