#pragma once

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A label with a second text to the right of its own, such as a date and its time. Allowed more than one line, it
/// puts the second part under the first where the two do not fit side by side, both ending at its right edge.
class TwoPartTextLabel : public Label {
public:
    using Label::Label;

    /// Leaves the second part as it is.
    void setTextPart1(std::string_view part1) { setText(part1); }
    void setTextPart1Part2(std::string_view part1, std::string_view part2);
    const std::string& textPart2() const { return _secondTextPart; }

    bool hasTwoParts() const;
    Size textPart2Size() const;
    /// The size that shows both parts in full, with the usual gap between them.
    Size idealSize() const;
    /// Whether the second part goes under the first in the label's width.
    bool stacksParts() const { return _stacksInWidth(bounds().width); }
    float rightmostDisplayedPartWidth() const;
    /// Gives the second parts of several rows one column, so that their first parts line up too.
    void setMinimumPart2Width(float width);

    /// The bar through the first part runs on through the second.
    bool strikethroughPart1() const { return _strikethroughPart1; }
    void setStrikethroughPart1(bool strikes);
    bool strikethroughPart2() const { return _strikethroughPart2; }
    void setStrikethroughPart2(bool strikes);

    /// Two stacked lines where one does not fit the width and more than one is allowed.
    Size sizeThatFits(Size size) const override;
    std::string visibleText() const override;
    bool isTextCut() const override;

protected:
    void drawRect(Context& context, const Rect& rect) override;

private:
    Size _textPart1Size() const;
    bool _stacksInWidth(float width) const;
    Size _stackedSize() const;
    float _part2Origin() const;
    void _drawStacked(Context& context);
    void _idealSizeDidChange();

    std::string _secondTextPart;
    float _minPart2Width = 0;
    bool _strikethroughPart1 = false;
    bool _strikethroughPart2 = false;
};

} // namespace vesprane
