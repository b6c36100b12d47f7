/*
 * Draws a hairline and, below it, three rows of black that fade out, in a view that takes no
 * touches.
 */
#include "platform/services/composer/SearchShadowView.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/views/Pixels.h"

namespace services {

SearchShadowView::SearchShadowView(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

void SearchShadowView::drawRect(Context& context, const Rect&)
{
    constexpr float kDarkestAlpha = 0.07f;
    // The line ends at 1, where the first row of shadow begins.
    const Rect line(0, 1 - hairlineWidth(), bounds().width, hairlineWidth());
    context.setFillColor(Color::separator());
    context.fillRect(line);
    for (int step = 1; step < defaultHeight(); ++step) {
        const auto depth = static_cast<float>(step);
        // The alpha falls with the square of the depth: 0.07, 0.0175 and about 0.0078.
        context.setFillColor(Color::gray(0, kDarkestAlpha / (depth * depth)));
        context.fillRect({0, depth, line.width, 1});
    }
}

} // namespace services
