#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/toolkit/controls/TextView.h"
#include "vesprane/core/cells/CalendarLabelTextMetrics.h"

namespace vesprane {

/// A read-only text view that detects links, addresses and phone numbers, and stands in for a label.
class ZvTextViewWithLabelTextMetrics : public TextView, public CalendarLabelTextMetrics {
public:
    explicit ZvTextViewWithLabelTextMetrics(const Rect& frame = {});

    void setURL(const std::optional<Url>& url);

    /// The line limit is ignored.
    Rect textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int numberOfLines) const override;
    /// The lines are never limited.
    int numberOfLines() const override { return 0; }
    void setNumberOfLines(int) override {}
    /// Used only for measuring.
    LineBreakMode lineBreakMode() const override { return _lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) override { _lineBreakMode = mode; }

    const std::string& text() const override { return TextView::text(); }
    void setText(std::string_view text) override { TextView::setText(text); }
    Font font() const override { return TextView::font(); }
    void setFont(const Font& font) override { TextView::setFont(font); }
    Color textColor() const override { return TextView::textColor(); }
    void setTextColor(const Color& color) override { TextView::setTextColor(color); }
    TextAlignment textAlignment() const override { return TextView::textAlignment(); }
    void setTextAlignment(TextAlignment alignment) override { TextView::setTextAlignment(alignment); }

private:
    LineBreakMode _lineBreakMode = LineBreakMode::TruncateTail;
};

} // namespace vesprane
