#pragma once

#include "vesprane/timeline/ZvDayView.h"

namespace vesprane {

/// One page of the pager: a day view between two gutters, which carry the all-day band over to the next page.
class ZvDayViewWithGutters final : public View {
public:
    ZvDayViewWithGutters(const Rect& frame, const Ref<ZvDayView>& dayView);

    const Ref<ZvDayView>& dayView() const { return _dayView; }
    void setDayView(const Ref<ZvDayView>& dayView);
    const Ref<View>& leftGutter() const { return _leftGutter; }
    const Ref<View>& rightGutter() const { return _rightGutter; }

    float gutterWidth() const { return _gutterWidth; }
    void setGutterWidth(float width);
    float allDayHeight() const { return _allDayHeight; }
    void setAllDayHeight(float height);

private:
    void boundsDidChange(const Rect&) override { _placeParts(); }
    void _placeParts();

    const Ref<View> _leftGutter;
    const Ref<View> _rightGutter;
    /// Both are made when the band is first given a height.
    Ref<ZvDayAllDayView> _leftAllDayView;
    Ref<ZvDayAllDayView> _rightAllDayView;
    Ref<ZvDayView> _dayView;
    float _gutterWidth = 0;
    float _allDayHeight = 0;
};

} // namespace vesprane
