/*
 * Lets a finger take hold of a box, and animates its frame and its text. The resize handles are
 * subviews of the box's parent, not of the box, so they are added, raised and removed alongside
 * it, and hit testing counts them as part of the box. A tap is reported only if a flag set when
 * the touch begins survives until it ends. Shifting the text records where it first began, and the
 * reset puts it back there.
 */
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr Size kHandleSize{61, 61};
/// From a box's corner to the centre of the handle on that edge.
constexpr float kHandleInset = 16;
/// The side of the corner in which a finger takes an edge.
constexpr float kEdgeGripSide = 40;

constexpr double kMoveDuration = 0.2;
constexpr double kHideTextDuration = 0.3;
constexpr double kShiftTextDuration = 0.15;
constexpr double kResetTextDuration = 0.2;

// By its centre, since a handle is scaled while it pops in.
void placeHandle(View& handle, Point center)
{
    // The corner is rounded, not the centre: with a side of 61, a corner at 70 puts the centre at
    // 100.5.
    const Point origin = CalRoundPointToScreenScale(Rect::centeredAt(center, kHandleSize).origin());
    handle.setCenter(Rect(origin, kHandleSize).center());
}

} // namespace

void ZvDayOccurrenceView::setDrawsResizeHandles(bool draws)
{
    if (draws == drawsResizeHandles() || (draws && isAllDay()))
        return;
    if (!draws) {
        // Each callback holds its handle until it has scaled out, while the members are cleared at
        // once, so drawsResizeHandles() answers false straight away and a new pair may be made
        // meanwhile.
        for (const auto& handle : arrayOfResizeHandles())
            CalScaleViewOut(handle, handle->frame(), [handle] { handle->removeFromSuperview(); });
        _startResizeHandle = _endResizeHandle = nullptr;
        return;
    }

    _startResizeHandle = _newResizeHandleView();
    _endResizeHandle = _newResizeHandleView();
    // Otherwise an animation around this call could make the handles glide in from the parent's
    // origin.
    performWithoutAnimation([this] { _updateResizeHandleLocations(); });
    for (const auto& handle : arrayOfResizeHandles()) {
        // Without a parent the handles wait for didMoveToSuperview().
        if (const auto parent = superview())
            parent->addSubview(handle);
        CalPopViewIn(handle);
    }
}

std::vector<Ref<ZvDayOccurrenceResizeHandleView>> ZvDayOccurrenceView::arrayOfResizeHandles() const
{
    if (!_startResizeHandle)
        return {};
    return {_startResizeHandle, _endResizeHandle};
}

void ZvDayOccurrenceView::bringResizeHandlesToFront()
{
    for (const auto& handle : arrayOfResizeHandles()) {
        if (const auto parent = superview())
            parent->bringSubviewToFront(handle);
    }
}

DragType ZvDayOccurrenceView::dragTypeFromPoint(Point point) const
{
    if (!drawsResizeHandles())
        return DragType::Move;
    // The grips match the handles, top right and bottom left. In a small box they overlap and the
    // start wins: at 60 by 30, the point (30, 10) lies in both.
    if (point.x > bounds().width - kEdgeGripSide && point.y < kEdgeGripSide)
        return DragType::StartEdge;
    if (point.x < kEdgeGripSide && point.y > bounds().height - kEdgeGripSide)
        return DragType::EndEdge;
    return DragType::Move;
}

void ZvDayOccurrenceView::animateToFrameIsAllDayBeginFromCurrentStateWhenFinished(const Rect& target, bool allDay,
                                                                                  bool fromCurrentState,
                                                                                  std::function<void()> completion)
{
    if (target == frame())
        return;
    const bool drewHandles = drawsResizeHandles();
    if (allDay)
        setDrawsResizeHandles(false);
    animate(
        {.duration = kMoveDuration, .beginFromCurrentState = fromCurrentState},
        [&] {
            setFrame(target);
            setAllDay(allDay);
            // Lays out within the animation, so that the contents move together with the frame.
            layoutIfNeeded();
        },
        [self = Ref(this), allDay, drewHandles, completion = std::move(completion)](bool) {
            // Goes back to showing handles or not as at the start, unless the box ends up all-day
            // or invisible. `completion` runs even if the animation was cut short.
            if (!allDay && self->alpha() > 0)
                self->setDrawsResizeHandles(drewHandles);
            if (completion)
                completion();
        });
}

void ZvDayOccurrenceView::setHideTextAnimate(bool hide, bool)
{
    if (hide == hideText())
        return;
    // The text must be drawn for a fade to show, so hiding is switched off first and takes its
    // final value at the end; until then hideText() answers false.
    _content->setAlpha(hide ? 1 : 0);
    setHideText(false);
    animateWithDuration(
        kHideTextDuration, [&] { _content->setAlpha(hide ? 0 : 1); },
        weakly(this, [this, hide] { setHideText(hide); }));
}

void ZvDayOccurrenceView::fadeInContentViewAtLeftScreenEdgeMinWidthAnimated(float x, float, float minimumWidth,
                                                                            bool animated)
{
    layoutIfNeeded();
    const Rect text = _content->frame();
    // Measured from the present place, so repeated calls do not add up. Off a tablet, `x` = 100
    // and text at 4 give a shift of 87, which leaves 113 of a text 200 wide.
    const float shift = _fadedInContentViewHorizontalAdjustment() + x - text.x;
    if (text.width - shift < minimumWidth - (_margin.right + _padding.right))
        return;

    // A second shift must not replace the true beginning with a shifted one.
    _originalXBeforeOffset = _originalXBeforeOffset.value_or(text.x);
    _content->setFrame(text.insetBy({.left = shift}));
    _content->setHidden(false);
    setHideText(false);
    _content->setAlpha(animated ? 0 : 1);
    if (animated)
        animateWithDuration(kShiftTextDuration, [this] { _content->setAlpha(1); });
}

bool ZvDayOccurrenceView::resetContentViewToOriginalState(bool animated)
{
    if (!_originalXBeforeOffset || !animated) {
        _resetContentViewPosition();
        return false;
    }
    // The text moves back while it is invisible, between fading out and fading in.
    animateWithDuration(
        kResetTextDuration, [this] { _content->setAlpha(0); }, weakly(this, [this] {
            _resetContentViewPosition();
            animateWithDuration(kResetTextDuration, [this] { _content->setAlpha(1); });
        }));
    return true;
}

void ZvDayOccurrenceView::didMoveToSuperview()
{
    for (const auto& handle : arrayOfResizeHandles()) {
        if (const auto parent = superview())
            parent->addSubview(handle);
        else
            handle->removeFromSuperview();
    }
}

bool ZvDayOccurrenceView::pointInsideWithEvent(Point point, const TouchEvent& event) const
{
    // The handles' frames are in the parent's coordinates: for a box at (50, 200) whose bounds
    // start at zero, the point (-5, 10) becomes (45, 210).
    const Point inParent = point - bounds().origin() + frame().origin();
    return View::pointInsideWithEvent(point, event) ||
           std::ranges::any_of(arrayOfResizeHandles(),
                               [&](const auto& handle) { return handle->frame().contains(inParent); });
}

void ZvDayOccurrenceView::touchesBeganWithEvent(const Touches& touches, const TouchEvent& event)
{
    View::touchesBeganWithEvent(touches, event);
    // A second finger rules out a tap.
    _touchKeptInsideOccurrence =
        event.allTouches.size() <= 1 && pointInsideWithEvent(touches[0]->locationInView(this), event);
}

void ZvDayOccurrenceView::touchesMovedWithEvent(const Touches& touches, const TouchEvent& event)
{
    View::touchesMovedWithEvent(touches, event);
    // Leaving once spoils the tap, even if the finger comes back.
    if (!pointInsideWithEvent(touches[0]->locationInView(this), event))
        _touchKeptInsideOccurrence = false;
}

void ZvDayOccurrenceView::touchesEndedWithEvent(const Touches& touches, const TouchEvent& event)
{
    // Keeps the box alive through the calls below, which may drop other references to it.
    const Ref self(this);
    const Point location = touches[0]->locationInView(this);
    const bool isClick = std::exchange(_touchKeptInsideOccurrence, false) && pointInsideWithEvent(location, event);
    View::touchesEndedWithEvent(touches, event);
    if (const auto delegate = _delegate.lock(); delegate && isClick)
        delegate->dayOccurrenceViewClickedAtPoint(self, location);
}

Ref<ZvDayOccurrenceResizeHandleView> ZvDayOccurrenceView::_newResizeHandleView()
{
    return make<ZvDayOccurrenceResizeHandleView>(Rect({}, kHandleSize), this);
}

void ZvDayOccurrenceView::_updateResizeHandleLocations()
{
    if (!_startResizeHandle)
        return;
    // Before rounding, a box at (50, 200) of 100 by 60 has its start handle centred at (134, 200)
    // and its end handle at (66, 260).
    const Rect box = Rect::centeredAt(center(), bounds().size());
    placeHandle(*_startResizeHandle, {box.maxX() - kHandleInset, box.minY()});
    placeHandle(*_endResizeHandle, {box.minX() + kHandleInset, box.maxY()});
}

float ZvDayOccurrenceView::_fadedInContentViewHorizontalAdjustment()
{
    return isTablet() ? 0 : -9;
}

void ZvDayOccurrenceView::_resetContentViewPosition()
{
    // Moves the left edge alone: from 91 back to 4 the inset is -87, which widens the text again.
    // Without a recorded shift nothing happens.
    if (const auto x = std::exchange(_originalXBeforeOffset, std::nullopt))
        _content->setFrame(_content->frame().insetBy({.left = *x - _content->frame().x}));
}

} // namespace vesprane
