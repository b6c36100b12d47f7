/*
 * Sets up a text view that neither edits nor scrolls, and measures its text as a label would.
 */
#include "vesprane/core/cells/ZvTextViewWithLabelTextMetrics.h"

namespace vesprane {

ZvTextViewWithLabelTextMetrics::ZvTextViewWithLabelTextMetrics(const Rect& frame) : TextView(frame)
{
    setDataDetectorTypes(DataDetectorTypes::All);
    setEditable(false);
    setContentInset({.top = -4, .left = -4, .bottom = -8, .right = -8});
    setScrollEnabled(false);
}

void ZvTextViewWithLabelTextMetrics::setURL(const std::optional<Url>& url)
{
    setText(url ? url->absoluteString() : std::string());
}

// Only the size of the bounds matters: it limits the measurement, and the result starts at zero
// whatever their origin.
Rect ZvTextViewWithLabelTextMetrics::textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int) const
{
    return {{}, measureText(text(), font(), bounds.size(), _lineBreakMode)};
}

} // namespace vesprane
