#pragma once

#include "platform/toolkit/navigation/BarButtonItem.h"

namespace toolkit {

/// How long a push or a pop takes, for the screens and for the bar.
constexpr double kNavigationDuration = 0.35;
/// The distance of a bar's outermost items from its edges, and that between two items.
constexpr float kBarMargin = 15;
constexpr float kBarItemSpacing = 16;

/// Bars are lower on a phone held sideways.
bool usesMiniBars();
float standardBarHeight();

/// Takes the views of the old items out of a bar and puts those of the new in; items that stay are not touched.
void replaceBarItems(View& bar, const BarButtonItems& oldItems, const BarButtonItems& newItems, bool animated);
/// Where each item of a row starts, and last where the row ends.
std::vector<float> barItemOffsets(const BarButtonItems& items, float flexibleWidth = 0);
/// A button takes the row's height; a custom view is centred in it.
void placeBarItem(BarButtonItem& item, float x, const Rect& row);

} // namespace toolkit
