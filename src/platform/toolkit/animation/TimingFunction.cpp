/*
 * Finds the curve's parameter for a given time by bisection on x, then reads the progress from y
 * at that parameter.
 */
#include "platform/toolkit/animation/TimingFunction.h"

namespace toolkit {
namespace {

// Each step halves the interval, so 24 leave a width of about 6e-8.
constexpr int kBisections = 24;

double bezier(double first, double second, double parameter)
{
    const double rest = 1 - parameter;
    return 3 * rest * parameter * (rest * first + parameter * second) + parameter * parameter * parameter;
}

} // namespace

double TimingFunction::progressAt(double time) const
{
    if (time <= 0)
        return 0;
    if (time >= 1)
        return 1;
    if (*this == linear())
        return time;

    double low = 0;
    double high = 1;
    for (int step = 0; step < kBisections; ++step) {
        const double middle = (low + high) / 2;
        (bezier(x1, x2, middle) < time ? low : high) = middle;
    }
    return bezier(y1, y2, (low + high) / 2);
}

} // namespace toolkit
