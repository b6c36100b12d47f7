#pragma once

#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

// The small movements of a dragged box and its handles, and the snapping of its time.
namespace vesprane {

/// Grows the view from nothing, a little beyond its size and back.
void CalPopViewIn(const Ref<View>& view, std::function<void()> completion = nullptr);

/// Brings the view, its alpha and its shadow in, to a frame.
void CalScaleViewIn(const Ref<View>& view, const Rect& frame, std::function<void()> completion = nullptr);
/// Moves the view to a frame while its shadow fades, then fades the view.
void CalScaleViewOut(const Ref<View>& view, const Rect& frame, std::function<void()> completion = nullptr);

/// Lets the view wobble in size, as if it had been dropped.
void CalPlopView(const Ref<View>& view);
void CalPlopViewWithScaleFactorAndCompletion(const Ref<View>& view, float factor, std::function<void()> completion);

/// Gives the view another parent without moving it on screen; null removes it.
void CalSwitchViewToSuperview(const Ref<View>& view, const Ref<View>& superview);

/// The multiple of `minutes` that is nearest to the whole minutes of a time; 0 where that is not positive.
double CalSnapHourToInterval(double seconds, int minutes);
inline double CalSnapDateToInterval(double seconds, int minutes)
{
    return CalSnapHourToInterval(seconds, minutes);
}

} // namespace vesprane
