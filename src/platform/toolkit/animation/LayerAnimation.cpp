/*
 * Scales elapsed time by the duration and lets the timing function shape it.
 */
#include "platform/toolkit/animation/LayerAnimation.h"

namespace toolkit {

double LayerAnimation::progressAt(double elapsedSeconds) const
{
    return elapsedSeconds >= _duration ? 1 : _timingFunction.progressAt(elapsedSeconds / _duration);
}

} // namespace toolkit
