/*
 * Paints a small ring in the box's colour, as a filled disc with a smaller white one on top. The
 * box is held only weakly, so a handle does not keep it alive.
 */
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"

#include "platform/graphics/Context.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

namespace vesprane {

namespace {

constexpr float kCircleDiameter = 7;
constexpr float kHalfRingWidth = 0.5f;

} // namespace

// The box must not be null, as its colour is read here. That colour is copied, so later changes
// have to come through setBaseColor.
ZvDayOccurrenceResizeHandleView::ZvDayOccurrenceResizeHandleView(const Rect& frame,
                                                                 const Ref<ZvDayOccurrenceView>& occurrenceView)
    : View(frame),
      _occurrenceView(occurrenceView),
      _baseColor(occurrenceView->color().value_or(defaultOccurrenceColor()))
{
    setOpaque(false);
}

void ZvDayOccurrenceResizeHandleView::setBaseColor(const Color& color)
{
    if (std::exchange(_baseColor, color) != color)
        setNeedsDisplay();
}

void ZvDayOccurrenceResizeHandleView::drawRect(Context& context, const Rect&)
{
    context.setFillColor(_baseColor);
    // The discs measure 8 and 6 across, which leaves a ring 1 wide. The white one has to come
    // second or it would be covered.
    context.fillEllipse(_circleRect().insetBy(-kHalfRingWidth, -kHalfRingWidth));
    context.setFillColor(Color::white());
    context.fillEllipse(_circleRect().insetBy(kHalfRingWidth, kHalfRingWidth));
}

Rect ZvDayOccurrenceResizeHandleView::_circleRect() const
{
    // The height sets the inset on both axes, so the ring is centred only in a square frame. At a
    // height of 27 it sits 10 from the top and 10 from the left, whatever the width.
    const float inset = (bounds().height - kCircleDiameter) / 2;
    return {inset, inset, kCircleDiameter, kCircleDiameter};
}

} // namespace vesprane
