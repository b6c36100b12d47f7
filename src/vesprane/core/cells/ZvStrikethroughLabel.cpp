/*
 * Keeps the strikethrough as an attribute of the text, so a changed flag takes effect by setting
 * the same text again.
 */
#include "vesprane/core/cells/ZvStrikethroughLabel.h"

namespace vesprane {

void ZvStrikethroughLabel::setText(std::string_view text)
{
    setAttributedText(AttributedText(text, {.strikethrough = _drawsStrikethrough}));
}

void ZvStrikethroughLabel::setDrawsStrikethrough(bool draws)
{
    if (std::exchange(_drawsStrikethrough, draws) != draws)
        setText(text());
}

} // namespace vesprane
