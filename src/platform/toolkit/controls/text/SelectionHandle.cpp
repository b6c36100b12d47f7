/*
 * Draws a stem with a round head, above it for the start and below it for the finish, in a frame
 * larger than the drawing.
 */
#include "platform/toolkit/controls/text/SelectionHandle.h"

#include "platform/graphics/Context.h"

namespace toolkit {

namespace {

constexpr float kReachSideways = 14;
constexpr float kReachUpAndDown = 12;
constexpr float kStemWidth = 2;
constexpr float kHeadSize = 9;

} // namespace

SelectionHandle::SelectionHandle(End end) : _end(end)
{
    setContentMode(ContentMode::Redraw);
}

void SelectionHandle::placeAt(const Rect& caret)
{
    // A caret at (100, 50), 20 high, gives a frame at (86, 38) of 28 by 44.
    setFrame(Rect(caret.x, caret.y, 0, caret.height).insetBy(-kReachSideways, -kReachUpAndDown));
}

void SelectionHandle::drawRect(Context& context, const Rect&)
{
    const Rect stem = bounds().insetBy(kReachSideways - kStemWidth / 2, kReachUpAndDown);
    // The head's centre lies 2.5 beyond the stem, so the head overlaps it by 2 and sticks out by
    // 7. kReachUpAndDown must leave room for that.
    const float headOffset = kHeadSize / 2 - kStemWidth;
    const float headY = _end == End::Start ? stem.y - headOffset : stem.maxY() + headOffset;
    context.setFillColor(tintColor());
    context.fillRect(stem);
    context.fillEllipse(Rect::centeredAt({stem.midX(), headY}, {kHeadSize, kHeadSize}));
}

} // namespace toolkit
