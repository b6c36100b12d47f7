/*
 * Lays out a day view between two equal gutters, with _placeParts setting every frame again
 * whenever the bounds, the day view, the gutter width or the band height changes.
 */
#include "vesprane/interaction/pager/ZvDayViewWithGutters.h"

#include <algorithm>

namespace vesprane {

namespace {

Ref<ZvDayAllDayView> addBand(View& gutter)
{
    const auto band = make<ZvDayAllDayView>();
    band->setShowsLabel(false);
    band->setShowsBorderLines(true);
    gutter.addSubview(band);
    return band;
}

} // namespace

ZvDayViewWithGutters::ZvDayViewWithGutters(const Rect& frame, const Ref<ZvDayView>& dayView)
    : View(frame), _leftGutter(make<View>()), _rightGutter(make<View>())
{
    // _placeParts sets the frames itself, so automatic resizing would only interfere.
    setAutoresizesSubviews(false);
    for (const auto& gutter : {_leftGutter, _rightGutter}) {
        gutter->setBackgroundColor(Color::white());
        addSubview(gutter);
    }
    setDayView(dayView);
}

void ZvDayViewWithGutters::setDayView(const Ref<ZvDayView>& dayView)
{
    if (_dayView)
        _dayView->removeFromSuperview();
    _dayView = dayView;
    addSubview(dayView);
    _placeParts();
}

void ZvDayViewWithGutters::setGutterWidth(float width)
{
    _gutterWidth = width;
    _placeParts();
}

void ZvDayViewWithGutters::setAllDayHeight(float height)
{
    // The two bands are made together, so testing the left one answers for both.
    if (!_leftAllDayView) {
        _leftAllDayView = addBand(*_leftGutter);
        _rightAllDayView = addBand(*_rightGutter);
    }
    _allDayHeight = height;
    _placeParts();
}

void ZvDayViewWithGutters::_placeParts()
{
    const Size size = bounds().size();
    _leftGutter->setFrame({0, 0, _gutterWidth, size.height});
    _rightGutter->setFrame({size.width - _gutterWidth, 0, _gutterWidth, size.height});
    if (_dayView)
        _dayView->setFrame({_gutterWidth, 0, std::max(size.width - 2 * _gutterWidth, 0.f), size.height});
    if (_leftAllDayView) {
        // Each band is twice as wide as its gutter and reaches past the page's edge. With gutters
        // of 10 on a page 320 wide, they cover -10 to 10 and 310 to 330, so on pages laid edge to
        // edge the neighbouring bands coincide.
        _leftAllDayView->setFrame({-_gutterWidth, 0, 2 * _gutterWidth, _allDayHeight});
        _rightAllDayView->setFrame({0, 0, 2 * _gutterWidth, _allDayHeight});
    }
}

} // namespace vesprane
