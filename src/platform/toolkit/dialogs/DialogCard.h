#pragma once

#include "platform/graphics/Font.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

class Label;
class ScrollView;

/// A rounded card with centred texts above rows of buttons. What is too tall for the card scrolls, the texts first.
class DialogCard final : public View {
public:
    DialogCard(const Color& background, Color lineColor, float textPadding, float rowHeight);

    /// An empty text is left out.
    void addText(const std::string& text, const Font& font, const Color& color);
    /// The buttons share the width equally.
    void addRow(const std::vector<Ref<View>>& buttons);

    /// The width offered, and the height that all content needs in it, at most that offered.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    /// A button, and the lines above it and to its left.
    struct Slot {
        Ref<View> button;
        Ref<View> topLine;
        Ref<View> leftLine;
    };

    Ref<View> _addLine();
    std::vector<Rect> _textFrames(float width) const;
    float _textHeight(float width) const;
    float _rowsHeight() const { return _rowHeight * static_cast<float>(_rows.size()); }
    void _layOutRows();

    const Color _lineColor;
    const float _textPadding;
    const float _rowHeight;
    const Ref<ScrollView> _textArea;
    const Ref<ScrollView> _buttonArea;
    std::vector<Ref<Label>> _labels;
    std::vector<std::vector<Slot>> _rows;
};

} // namespace toolkit
