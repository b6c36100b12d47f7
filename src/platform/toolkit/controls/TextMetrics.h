#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

/// What a layout needs of a view that shows text, so that it can measure a label and its look-alikes in one way.
class TextMetrics {
public:
    /// The size that the text takes within `bounds`. A line limit of 0 is no limit.
    virtual Rect textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int numberOfLines) const = 0;

    virtual const std::string& text() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual Font font() const = 0;
    virtual void setFont(const Font& font) = 0;
    virtual Color textColor() const = 0;
    virtual void setTextColor(const Color& color) = 0;
    virtual TextAlignment textAlignment() const = 0;
    virtual void setTextAlignment(TextAlignment alignment) = 0;
    virtual LineBreakMode lineBreakMode() const = 0;
    virtual void setLineBreakMode(LineBreakMode mode) = 0;
    virtual int numberOfLines() const = 0;
    virtual void setNumberOfLines(int count) = 0;

protected:
    ~TextMetrics() = default;
};

} // namespace toolkit
