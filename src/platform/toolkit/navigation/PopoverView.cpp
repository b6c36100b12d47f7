/*
 * Places a card and an arrow next to the rectangle a popover points at. Each layout pass converts
 * the anchor again, finds the room left by margins and keyboard, picks the side where the card
 * fits best and derives the card and arrow frames from it. The geometry lives in free functions
 * without state, which share one coordinate space for anchor, room and card. Presenting, sizing
 * and dismissal are left to the controller.
 */
#include "platform/toolkit/navigation/PopoverView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kCornerRadius = 12;
constexpr float kWindowMargin = 10;
constexpr float kArrowLength = 12;
constexpr float kArrowBase = 26;
/// How near to a corner of the card the tip of the arrow may come.
constexpr float kArrowClearance = kCornerRadius + kArrowBase / 2;
constexpr double kResizeDuration = 0.25;

/// Where the card lies, seen from what it points at.
enum class Side { Right, Left, Below, Above };

bool isBeside(Side side)
{
    return side == Side::Right || side == Side::Left;
}

/// Like `std::clamp`, but the lower limit wins when the limits cross.
float within(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

// Cuts off the part of the room up to the anchor plus the arrow. With a room from 10 to 310 and an
// anchor ending at 100, the right side loses 100 + 12 - 10 = 102 and runs from 112 to 310. The
// lower limit of 0 keeps an anchor outside the room from widening it.
Rect roomOn(Side side, const Rect& anchor, const Rect& room)
{
    EdgeInsets taken;
    switch (side) {
    case Side::Right: taken.left = std::max(0.f, anchor.maxX() + kArrowLength - room.x); break;
    case Side::Left: taken.right = std::max(0.f, room.maxX() - anchor.x + kArrowLength); break;
    case Side::Below: taken.top = std::max(0.f, anchor.maxY() + kArrowLength - room.y); break;
    case Side::Above: taken.bottom = std::max(0.f, room.maxY() - anchor.y + kArrowLength); break;
    }
    return room.insetBy(taken);
}

// Shrinks the wanted size to the free room, centers the card on the anchor and then pushes it into
// that room. On the chosen side this push brings the card's edge right up to the arrow.
Rect cardOn(Side side, Size wanted, const Rect& anchor, const Rect& room)
{
    const Rect free = roomOn(side, anchor, room);
    Rect card = Rect::centeredAt(anchor.center(), {std::ceil(std::min(wanted.width, free.width)),
                                                   std::ceil(std::min(wanted.height, free.height))});
    card.x = std::round(within(card.x, free.x, free.maxX() - card.width));
    card.y = std::round(within(card.y, free.y, free.maxY() - card.height));
    return card;
}

/// The side on which most of the card shows. Its width counts for more, since content scrolls only vertically.
Side bestSide(Size wanted, const Rect& anchor, const Rect& room)
{
    // The arrow's middle must stay 12 + 13 = 25 away from the card's corners. In a room from 10 to
    // 470, an anchor whose middle is above 35 or below 445 rules out both sideways positions.
    const bool canPointSideways =
        anchor.midY() >= room.y + kArrowClearance && anchor.midY() <= room.maxY() - kArrowClearance;
    const auto merit = [&](Side side) {
        // For a wanted 320 by 480, a card of 200 by 480 scores 200³ × 480 = 3.84 billion and one
        // of 320 by 200 scores 320³ × 200 = 6.55 billion. The wider card wins although its area is
        // smaller.
        const Rect card = cardOn(side, wanted, anchor, room);
        return isBeside(side) && !canPointSideways ? 0 : card.width * card.width * card.width * card.height;
    };
    // On equal merit the first in the list wins, so right comes before left and below before
    // above.
    return std::ranges::max({Side::Right, Side::Left, Side::Below, Side::Above}, {}, merit);
}

/// An anchor too large to leave room on any side is pointed at in its middle.
Rect usableAnchor(Size wanted, const Rect& anchor, const Rect& room)
{
    const Rect card = cardOn(bestSide(wanted, anchor, room), wanted, anchor, room);
    // The best card must reach the full wanted width and half the wanted height, each capped by
    // the room. Otherwise the anchor shrinks to its center point, and the card may cover part of
    // the original rectangle.
    const bool leavesRoom =
        card.width >= std::min(wanted.width, room.width) && card.height >= std::min(wanted.height, room.height) / 2;
    return leavesRoom ? anchor : Rect(anchor.center(), {});
}

// The tip follows the anchor's middle but keeps clear of the rounded corners. On a card shorter or
// narrower than 50 the limits cross, and the arrow is placed 25 from the top or left edge.
Rect arrowFrame(Side side, const Rect& card, const Rect& anchor)
{
    const float x = std::round(within(anchor.midX(), card.x + kArrowClearance, card.maxX() - kArrowClearance));
    const float y = std::round(within(anchor.midY(), card.y + kArrowClearance, card.maxY() - kArrowClearance));
    if (isBeside(side))
        return {side == Side::Right ? card.x - kArrowLength : card.maxX(), y - kArrowBase / 2, kArrowLength,
                kArrowBase};
    return {x - kArrowBase / 2, side == Side::Below ? card.y - kArrowLength : card.maxY(), kArrowBase, kArrowLength};
}

} // namespace

/// The triangle between a popover's card and what it points at.
class PopoverArrow final : public View {
public:
    void setSide(Side side)
    {
        if (std::exchange(_side, side) != side)
            setNeedsDisplay();
    }

private:
    // The side names where the card lies, so the tip points the opposite way: for a card on the
    // right it is at x = 0, towards the anchor.
    void drawRect(Context& context, const Rect&) override
    {
        const auto [width, height] = bounds().size();
        context.setFillColor(Color::barBackground());
        switch (_side) {
        case Side::Right: context.fillPolygon({{width, 0}, {0, height / 2}, {width, height}}); break;
        case Side::Left: context.fillPolygon({{0, 0}, {width, height / 2}, {0, height}}); break;
        case Side::Below: context.fillPolygon({{0, height}, {width / 2, 0}, {width, height}}); break;
        case Side::Above: context.fillPolygon({{0, 0}, {width / 2, height}, {width, 0}}); break;
        }
    }

    Side _side = Side::Below;
};

// The shadow has a view of its own because the card clips its content to the rounded corners,
// which would cut off a shadow as well. The card is added last and so lies above shadow and arrow.
PopoverView::PopoverView(const Ref<PopoverController>& controller, const Ref<View>& content, Size initialSize)
    : _controller(controller),
      _shadow(make<View>()),
      _card(make<View>(Rect({}, initialSize))),
      _arrow(make<PopoverArrow>())
{
    setBackgroundColor(Color::gray(0, 0.15f));
    _shadow->layer()->setCornerRadius(kCornerRadius);
    _shadow->layer()->setShadowOpacity(0.18f);
    _shadow->layer()->setShadowRadius(18);
    _shadow->layer()->setShadowOffset({0, 6});
    _card->layer()->setCornerRadius(kCornerRadius);
    _card->setClipsToBounds(true);
    _card->setBackgroundColor(Color::white());
    // The content fills the card before it gets its flexible mask, so later changes of the card's
    // size carry over to it.
    content->setFrame(_card->bounds());
    content->setAutoresizingMask(Autoresizing::FlexibleSize);
    _card->addSubview(content);
    addSubview(_shadow);
    addSubview(_arrow);
    addSubview(_card);
    _keyboardObservation = NotificationCenter::defaultCenter().addObserver(KeyboardWillChangeFrameNotification,
                                                                           weakly(this, &PopoverView::setNeedsLayout));
}

// Keeps the rectangle in the view's own coordinates for later conversions, and the converted one
// as a fallback for when that view is gone.
void PopoverView::pointAt(const Rect& rect, const Ref<View>& view)
{
    _anchorView = view;
    _anchorInView = rect;
    _anchor = view->convertRectToView(rect, nullptr);
    setNeedsLayout();
}

void PopoverView::setShowsArrow(bool shows)
{
    _arrow->setAlpha(shows ? 1 : 0);
}

Rect PopoverView::_room() const
{
    Rect room = Application::shared().applicationFrame();
    // With a frame of 320 by 460 at y = 20 and a keyboard starting at 264, the height becomes 264
    // - 20 = 244. After the margins the room runs from 30 to 254.
    if (const Rect keyboard = Application::shared().keyboardFrame(); !keyboard.isEmpty())
        room.height = std::min(room.height, keyboard.y - room.y);
    return room.insetBy(kWindowMargin, kWindowMargin);
}

void PopoverView::layoutSubviews()
{
    // The anchor's view may have moved since the last pass. Once it has left its window, the last
    // known place stays in use.
    if (const auto view = _anchorView.lock(); view && view->window())
        _anchor = view->convertRectToView(_anchorInView, nullptr);

    const Rect room = _room();
    const Size wanted = _controller->_contentSize();
    const Rect anchor = usableAnchor(wanted, _anchor, room);
    const Side side = bestSide(wanted, anchor, room);
    const Rect card = cardOn(side, wanted, anchor, room);
    const auto place = [&] {
        _shadow->setFrame(card);
        _card->setFrame(card);
        _arrow->setFrame(arrowFrame(side, card, anchor));
    };

    _arrow->setSide(side);
    // Animates only when the card changes within an overlay of unchanged size, as for new content
    // or a keyboard. When the overlay's own size differs from the last pass, the card is placed at
    // once.
    if (std::exchange(_placedIn, bounds().size()) == bounds().size() && card != _card->frame())
        animate({.duration = kResizeDuration, .beginFromCurrentState = true, .allowUserInteraction = true}, place);
    else
        place();
}

void PopoverView::touchesEndedWithEvent(const Touches& touches, const TouchEvent&)
{
    // The arrow and the shadow are not inside the card, so a touch on them counts as outside too.
    if (!touches.front()->view()->isDescendantOfView(_card))
        _controller->_didTapOutside();
}

bool PopoverView::keyPressed(const KeyEvent& event)
{
    if (event.key == Key::Escape)
        _controller->_didTapOutside();
    // Escape is consumed even when the popover is modal or its delegate refuses to close it.
    return event.key == Key::Escape;
}

} // namespace toolkit
