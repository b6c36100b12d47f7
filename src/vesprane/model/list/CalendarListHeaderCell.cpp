/*
 * Sizes and paints a day header's background, while a content view laid over it draws the texts.
 * The background image decides the height and depends on opacity, so a change of opacity asks for
 * a redraw of both views.
 */
#include "vesprane/model/list/CalendarListHeaderCell.h"

#include "platform/graphics/Image.h"
#include "platform/toolkit/tables/TableAppearance.h"

namespace vesprane {

CalendarListHeaderCell::CalendarListHeaderCell(const Rect& frame, AbsoluteTime date)
    : _contentView(make<CalendarListHeaderCellContentView>())
{
    setFrame(frame);
    _contentView->setFrame(bounds());
    _contentView->setAutoresizingMask(Autoresizing::FlexibleSize);
    _contentView->setDate(date);
    addSubview(_contentView);
}

void CalendarListHeaderCell::setFrame(const Rect& frame)
{
    // A requested frame at y 100 with height 30 and an image 22 high becomes y 108, height 22; the
    // bottom stays at 130.
    const float height = _backgroundImage()->size().height;
    View::setFrame({frame.x, frame.y + frame.height - height, frame.width, height});
}

Size CalendarListHeaderCell::sizeThatFits(Size size) const
{
    return {size.width, _backgroundImage()->size().height};
}

void CalendarListHeaderCell::setOpaque(bool opaque)
{
    if (opaque == isOpaque())
        return;
    View::setOpaque(opaque);
    setNeedsDisplay();
}

void CalendarListHeaderCell::setNeedsDisplay()
{
    View::setNeedsDisplay();
    _contentView->setNeedsDisplay();
}

void CalendarListHeaderCell::displayLayer(Layer& layer)
{
    layer.setContents(_backgroundImage());
}

Ref<Image> CalendarListHeaderCell::_backgroundImage() const
{
    return tableSectionHeaderBackgroundImage(isOpaque());
}

} // namespace vesprane
