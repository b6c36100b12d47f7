/*
 * Shared helpers for bars that show rows of items: the height of a bar, the exchange of item
 * views, and the arithmetic of a row. A bar first swaps its views with replaceBarItems(), which
 * asks for a layout; in that layout barItemOffsets() gives the positions and placeBarItem()
 * applies them.
 */
#include "platform/toolkit/navigation/Bars.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/BarButtonItem.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kBarHeight = 44;
constexpr float kMiniBarHeight = 32;
constexpr double kItemFadeDuration = 0.2;

} // namespace

bool usesMiniBars()
{
    return !isTablet() && isLandscape(Application::shared().statusBarOrientation());
}

float standardBarHeight()
{
    return usesMiniBars() ? kMiniBarHeight : kBarHeight;
}

void replaceBarItems(View& bar, const BarButtonItems& oldItems, const BarButtonItems& newItems, bool animated)
{
    // A view that has already moved to another bar is left there, hence the check of its
    // superview.
    for (const auto& item : oldItems) {
        if (std::ranges::find(newItems, item) == newItems.end() && item->view()->superview() == &bar)
            item->view()->removeFromSuperview();
    }
    for (const auto& item : newItems) {
        const auto view = item->view();
        if (view->superview() == &bar)
            continue;
        bar.addSubview(view);
        if (animated) {
            // Fades in to the alpha the view had, so one at 0.5 goes from 0 to 0.5 rather than to
            // 1.
            const float alpha = view->alpha();
            performWithoutAnimation([&] { view->setAlpha(0); });
            animate({.duration = kItemFadeDuration, .allowUserInteraction = true}, [&] { view->setAlpha(alpha); });
        }
    }
    bar.setNeedsLayout();
}

// Spacing goes only between two neighbours that are not spaces. Buttons 40 and 50 wide give 0, 56,
// 106; with a fixed space of 10 between them the result is 0, 40, 50, 100. An empty row gives a
// single 0, so the last element can be read in either case.
std::vector<float> barItemOffsets(const BarButtonItems& items, float flexibleWidth)
{
    std::vector<float> offsets;
    float x = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0 && !items[index - 1]->isSpace() && !items[index]->isSpace())
            x += kBarItemSpacing;
        offsets.push_back(x);
        x += items[index]->systemItem() == BarButtonSystemItem::FlexibleSpace ? flexibleWidth
                                                                              : items[index]->fittingWidth();
    }
    offsets.push_back(x);
    return offsets;
}

void placeBarItem(BarButtonItem& item, float x, const Rect& row)
{
    // In a row from 0 to 44, a custom view 30 high lands at y = 22 - 15 = 7.
    const float height = item.customView() ? item.customView()->frame().height : row.height;
    item.view()->setFrame({roundToPixel(x), roundToPixel(row.midY() - height / 2), item.fittingWidth(), height});
}

} // namespace toolkit
