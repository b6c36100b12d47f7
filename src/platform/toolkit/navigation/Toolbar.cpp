/*
 * Lays out a row of bar items under a hairline and tells custom views when the bar turns mini. New
 * items clear the last reported state, so the next layout reports to them too. A lone custom view
 * gets that report but no frame from here.
 */
#include "platform/toolkit/navigation/Toolbar.h"

#include "platform/toolkit/navigation/Bars.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>

namespace toolkit {

Toolbar::Toolbar(Rect frame) : View(frame), _hairline(make<View>())
{
    setBackgroundColor(Color::barBackground());
    _hairline->setBackgroundColor(Color::separator());
    addSubview(_hairline);
}

void Toolbar::setItemsAnimated(BarButtonItems items, bool animated)
{
    if (items == _items)
        return;
    _reportedMiniState.reset();
    const BarButtonItems old = std::exchange(_items, std::move(items));
    replaceBarItems(*this, old, _items, animated);
}

Size Toolbar::sizeThatFits(Size size) const
{
    return {size.width, standardBarHeight()};
}

void Toolbar::layoutSubviews()
{
    _hairline->setFrame({0, 0, bounds().width, hairlineWidth()});
    _reportMiniBarState();
    if (_items.size() == 1 && _items.front()->customView())
        return;

    const Rect row = bounds().insetBy(kBarMargin, 0);
    const auto flexibleCount = std::ranges::count_if(
        _items, [](const auto& item) { return item->systemItem() == BarButtonSystemItem::FlexibleSpace; });
    // The last offset serves as the width of all items unstretched, so there must be one even
    // without items. With 300 of room, 220 taken and two flexible spaces, each space gets 40.
    const float spare = std::max(0.f, row.width - barItemOffsets(_items).back());
    const auto offsets = barItemOffsets(_items, flexibleCount > 0 ? spare / static_cast<float>(flexibleCount) : 0);
    for (std::size_t index = 0; index < _items.size(); ++index)
        placeBarItem(*_items[index], row.x + offsets[index], row);
}

void Toolbar::_reportMiniBarState()
{
    const bool isMini = usesMiniBars();
    // An empty state equals neither true nor false, so the first layout after a change of items
    // does report.
    if (std::exchange(_reportedMiniState, isMini) == isMini)
        return;
    for (const auto& item : _items) {
        if (const auto observer = as<MiniBarStateObserver>(item->customView()))
            observer->updateForMiniBarState(isMini);
    }
}

} // namespace toolkit
