/*
 * Keeps the origin and the velocity in window coordinates and converts them to a view only when
 * asked. The gesture begins once travel reaches kTouchSlop, and a lift before that fails it.
 */
#include "platform/toolkit/input/PanGestureRecognizer.h"

#include "platform/toolkit/views/View.h"

namespace toolkit {
namespace {

/// A displacement in the window as `view` measures it.
Point vectorIn(const Ref<View>& view, Point vector)
{
    bool isTransformed = false;
    // A null view skips the loop, so the vector comes back in window coordinates.
    for (auto ancestor = view; ancestor; ancestor = ancestor->superview())
        isTransformed = isTransformed || !ancestor->transform().isTranslation();
    // Subtracting the converted zero point removes the offset between window and view: if the
    // vector maps to (25, 5) and zero to (20, 5), the result is (5, 0).
    return isTransformed ? view->convertPointFromView(vector, nullptr) - view->convertPointFromView({}, nullptr)
                         : vector;
}

} // namespace

Point PanGestureRecognizer::translationInView(const Ref<View>& view) const
{
    return vectorIn(view, locationInView(nullptr) - _origin);
}

void PanGestureRecognizer::setTranslationInView(Point translation, const Ref<View>& view)
{
    const Point inWindow =
        view ? view->convertPointToView(translation, nullptr) - view->convertPointToView({}, nullptr) : translation;
    // With the finger at x 150 and a translation of 20, the origin becomes 130, so
    // translationInView then answers 20.
    _origin = locationInView(nullptr) - inWindow;
}

Point PanGestureRecognizer::velocityInView(const Ref<View>& view) const
{
    return vectorIn(view, _velocity);
}

void PanGestureRecognizer::touchBegan(const Touch& touch)
{
    _origin = touch.locationInView(nullptr);
}

void PanGestureRecognizer::touchMoved(const Touch& touch)
{
    _velocity = touch.velocity();
    if (isRunning())
        advance(GestureState::Changed);
    else if (touch.travel().length() >= kTouchSlop)
        recognize(GestureState::Began);
}

void PanGestureRecognizer::touchEnded(const Touch& touch)
{
    _velocity = touch.velocity();
    if (isRunning())
        advance(GestureState::Ended);
    else
        fail();
}

void PanGestureRecognizer::reset()
{
    _origin = locationInView(nullptr);
    _velocity = {};
}

} // namespace toolkit
