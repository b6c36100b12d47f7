/*
 * Translates between points in the view and moments of its day, finds the boxes at a point or for
 * an event, and scrolls when a finger nears an edge. A point becomes a position in the scrolled
 * content, then a second on the hour grid, then seconds elapsed since _dayStart; a date takes the
 * same path backwards. Grid and elapsed seconds differ only where the clocks change, so the two
 * DST helpers sit between them and have to be changed together.
 */
#include "vesprane/timeline/ZvDayView.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"
#include "vesprane/timeline/grid/SecondOfDay.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kAllDayInsistence = 6;
constexpr float kBottomScrollZone = 40;

} // namespace

AbsoluteTime ZvDayView::dateAtPointIsAllDayRequireAllDayRegionInsistence(Point point, bool* isAllDay,
                                                                         bool insistence) const
{
    // With insistence the point must lie more than 6 points above the strip's lower edge. With
    // that edge at 100, y = 95 is all day without insistence and timed with it.
    if (isAllDay)
        *isAllDay = point.y < _allDayView->frame().maxY() - (insistence ? kAllDayInsistence : 0);
    // A point above the top of the content is read as the top. The time is worked out even when
    // the point counts as all day.
    const float y = std::max(point.y + _scroller->contentOffset().y - _scroller->frame().y, 0.f);
    return _dayStart + std::trunc(_adjustSecondForwardForDSTHole(_secondAtPosition(y)));
}

AbsoluteTime ZvDayView::dateAtPointIsAllDay(Point point, bool* isAllDay) const
{
    return dateAtPointIsAllDayRequireAllDayRegionInsistence(point, isAllDay, true);
}

Point ZvDayView::pointAtDateIsAllDay(AbsoluteTime time, bool allDay) const
{
    if (allDay)
        return {leftContentInset(), _allDayView->firstEventYOffset()};
    // Converting a double that does not fit an int is undefined, so a far-off date is limited
    // first; 1e9 fits in 32 bits.
    constexpr double kFarthestSecond = 1e9;
    const double second =
        std::clamp(_adjustSecondBackwardForDSTHole(time - _dayStart), -kFarthestSecond, kFarthestSecond);
    return {leftContentInset(),
            _scroller->frame().y - _scroller->contentOffset().y + _positionOfSecond(static_cast<int>(second))};
}

Ref<ZvDayOccurrenceView> ZvDayView::occurrenceViewAtPoint(Point point)
{
    const auto hit = hitTestWithEvent(point, {});
    // A resize handle is a view of its own, so a hit on one has to be led back to the box it
    // belongs to.
    const auto handle = as<ZvDayOccurrenceResizeHandleView>(hit);
    return handle ? handle->occurrenceView() : as<ZvDayOccurrenceView>(hit);
}

Ref<ZvDayOccurrenceView> ZvDayView::occurrenceViewForEvent(const Ref<ZvEvent>& event) const
{
    return event && event->isAllDay() ? _allDayView->occurrenceViewForEvent(event)
                                      : _dayContent->occurrenceViewForEvent(event);
}

Rect ZvDayView::rectForEvent(const Ref<ZvEvent>& event)
{
    // Boxes get their frames during layout, so a pending one must run before the rectangle is
    // read. An event without a box gives an empty rectangle.
    layoutIfNeeded();
    const auto box = occurrenceViewForEvent(event);
    return box ? convertRectFromView(box->bounds(), box) : Rect{};
}

float ZvDayView::yPositionPerhapsMatchingAllDayOccurrence(const Ref<ZvEvent>& event)
{
    if (const auto box = occurrenceViewForEvent(event); box && box->isAllDay())
        return rectForEvent(event).y;
    return convertPointFromView({0, _allDayView->nextAvailableOccurrenceViewYOrigin()}, _allDayView).y;
}

float ZvDayView::leftContentInset() const
{
    return _dayContent->frame().x + ZvDayOccurrenceView::barToBarGapWidth();
}

// The deeper the finger is in the zone, the longer the step.
bool ZvDayView::scrollTowardPoint(Point point)
{
    const float inset = _scroller->contentInset().bottom;
    const float aboveTop = _scroller->frame().minY() + (isTablet() ? 40 : 30) - point.y;
    // The bottom inset counts as covered, so the lower zone ends where the inset begins. On a
    // tablet, a finger 20 points into a zone moves the content 20 * 0.4 = 8 points per call.
    const float belowBottom = point.y - (_scroller->frame().maxY() - inset - kBottomScrollZone);
    const float pace = isTablet() ? 0.4f : 0.3f;
    const float lastOffset = _scroller->contentSize().height + inset - _scroller->frame().height;

    Point offset = _scroller->contentOffset();
    // The upper zone wins if the two overlap. False means that nothing moved, because the finger
    // is in neither zone or the content is at its end.
    if (aboveTop > 0 && offset.y > 0)
        offset.y = std::max(offset.y - aboveTop * pace, 0.f);
    else if (aboveTop <= 0 && belowBottom > 0 && offset.y < lastOffset)
        offset.y = std::min(offset.y + belowBottom * pace, lastOffset);
    else
        return false;
    _scroller->setContentOffsetAnimated(offset, false);
    return true;
}

void ZvDayView::highlightHour(double hours)
{
    if (_timeView)
        _timeView->setHighlightedHour(_adjustSecondBackwardForDSTHole(hours * kSecondsPerHour) / kSecondsPerHour);
}

double ZvDayView::highlightedHour() const
{
    return _timeView ? _timeView->highlightedHour() : ZvDayTimeView::kNoHighlightedHour;
}

void ZvDayView::addViewToScrollerIsAllDay(const Ref<View>& view, bool allDay)
{
    if (allDay)
        _allDayView->addViewToScroller(view);
    else
        CalSwitchViewToSuperview(view, _scroller);
}

bool ZvDayView::addViewToScrollerAboveViewForEvent(const Ref<View>& view, const Ref<ZvEvent>& event)
{
    const auto own = _dayContent->occurrenceViewForEvent(event);
    const auto parent = own && !own->isHidden() ? own->superview() : nullptr;
    if (!parent || own == view)
        return false;
    // The frame must be converted before the insertion, while the old superview is still known. A
    // view without one is taken to be in the parent's coordinates already.
    const Rect frame = view->superview() ? view->superview()->convertRectToView(view->frame(), parent) : view->frame();
    parent->insertSubviewAboveSubview(view, own);
    view->setFrame(frame);
    return true;
}

float ZvDayView::_verticalOffset() const
{
    return _alignsMidnightToTop ? ZvDayTimeView::verticalPadding() + 1 : 0;
}

float ZvDayView::_positionOfSecond(int second) const
{
    return _dayContent->grid()->positionOfSecond(second) - _verticalOffset();
}

int ZvDayView::_secondAtPosition(float y) const
{
    return std::min(_dayContent->grid()->secondAtPosition(y + _verticalOffset()), kLastSecondOfDay);
}

// The hour that the clocks skip maps to the moment they skip it, and the one they repeat to its second pass.
double ZvDayView::_adjustSecondForwardForDSTHole(double gridSecond) const
{
    if (!_nextDSTTransition)
        return gridSecond;
    const double skipped = kLastSecondOfDay - (_dayEnd - _dayStart);
    const double transition = *_nextDSTTransition - _dayStart;
    // With 3600 seconds skipped at 7200, grid second 9000 gives 7200 and 12600 gives 9000. With an
    // hour repeated, skipped is -3600, and grid second 5400 gives 9000.
    return gridSecond >= transition + skipped ? gridSecond - skipped : std::min(gridSecond, transition);
}

double ZvDayView::_adjustSecondBackwardForDSTHole(double elapsedSeconds) const
{
    if (!_nextDSTTransition || _dayStart + elapsedSeconds < *_nextDSTTransition)
        return elapsedSeconds;
    // With the same skipped hour, 9000 elapsed seconds become 12600. With a repeated hour, 5400
    // and 9000 both land on 5400, since the grid has one row for both passes.
    return elapsedSeconds + kLastSecondOfDay - (_dayEnd - _dayStart);
}

} // namespace vesprane
