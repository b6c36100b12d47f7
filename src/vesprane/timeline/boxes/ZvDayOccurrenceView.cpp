/*
 * Manages a timeline box made of a colour bar and a text view laid over it, and recycles boxes
 * that leave their parent. setOccurrence spreads an event's details over the individual setters,
 * which pass them to the text view and mark the bar or the text frame as stale; layoutSubviews
 * later redoes just the stale parts, so many changes cost one pass. The text view holds most of
 * the flags, and this class reads them back from it. Removed boxes wait in a pool shared through
 * the current environment, and occurrenceViewWithFrame resets one before handing it out.
 */
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"
#include "vesprane/timeline/grid/ZvDayTimeView.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr std::size_t kPoolCapacity = 10;
constexpr float kDimmedAlpha = 0.5f;
constexpr double kStyleChangeDuration = 0.2;

struct BoxPool {
    std::deque<Ref<ZvDayOccurrenceView>> idle;
};

} // namespace

// The text view must exist before _applyDrawingStyle, which writes to it and slides the new bar in
// beneath it.
ZvDayOccurrenceView::ZvDayOccurrenceView(const Rect& frame) : View(frame), _content(make<ZvDayOccurrenceContentView>())
{
    setAutoresizingMask(Autoresizing::FlexibleWidth);
    setOpaque(false);
    addSubview(_content);
    _applyDrawingStyle(false);
}

ZvDayOccurrenceView::~ZvDayOccurrenceView()
{
    // Handles are children of the box's parent, not of the box, so they would stay on screen after
    // it is gone.
    for (const auto& handle : arrayOfResizeHandles())
        handle->removeFromSuperview();
}

// Takes the box that has waited longest and resets it, or makes one if none is idle. With an empty
// frame a reused box keeps the empty frame that the reset gave it.
Ref<ZvDayOccurrenceView> ZvDayOccurrenceView::occurrenceViewWithFrame(const Rect& frame)
{
    auto& pool = _viewCache();
    // A box may have been given a parent again since it was pooled.
    std::erase_if(pool, [](const auto& box) { return box->superview() != nullptr; });
    if (pool.empty())
        return make<ZvDayOccurrenceView>(frame);

    // The copied reference keeps the box alive once the pool has let go of it.
    const auto box = pool.front();
    pool.pop_front();
    box->prepareForReuse();
    if (!frame.isEmpty())
        box->setFrame(frame);
    return box;
}

void ZvDayOccurrenceView::removeFromSuperview()
{
    auto& pool = _viewCache();
    // Pooling comes before detaching, so the pool already holds a reference when the parent drops
    // its own. A box that is already pooled is not added twice, and with ten waiting a further one
    // is not kept.
    if (pool.size() < kPoolCapacity && std::ranges::find(pool, Ref(this)) == pool.end())
        pool.emplace_back(this);
    View::removeFromSuperview();
}

void ZvDayOccurrenceView::prepareForReuse()
{
    // Clearing this makes a later setOccurrence with the same event fill the box again instead of
    // returning early. Until this reset, a pooled box still holds its old event.
    _occurrence = nullptr;
    _startsOnTheHour = true;
    _color = std::nullopt;
    layer()->removeAllAnimations();
    layer()->setShadowOpacity(0);
    setDrawsResizeHandles(false);
    performWithoutAnimation([this] {
        setTransform({});
        setFrame({});
        setDimmed(false);
        // setDimmed touches the alpha only when the flag changes, so an alpha that was set by
        // other means needs this line.
        setAlpha(1);
    });
    // If the box was still selected, this runs its end-of-selection callback, at a point where the
    // occurrence is already cleared.
    setSelected(false);
    setTentative(false);
    setDeclined(false);
    setNeedsReply(false);
    setCancelled(false);
    setUsesSmallText(false);
    setAllDay(false);
    setAllDayDrawingStyle(false);
    setDragging(false);
    setHidden(false);
    setEnabled(true);
    setContentMode(ContentMode::ScaleToFill);
    // Zero or less means that the bar has no cap.
    setCappedColorBarHeight(-1);
    setMargin(defaultMargin());
    setPadding(defaultPadding());
    // Asked for outright, because the setters above do so only on a change, and the colour and
    // on-the-hour flag were written without a setter.
    _invalidateColorBar();
    _invalidateContentBounds();
}

// The occurrence is set early because it overwrites title, location, colour and status flags. The
// calls after it restore whatever was changed on this box by hand. The end-of-selection callback
// is not carried over.
Ref<ZvDayOccurrenceView> ZvDayOccurrenceView::copy() const
{
    const auto twin = make<ZvDayOccurrenceView>(frame());
    twin->setDelegate(_delegate);
    twin->setOccurrence(_occurrence);
    twin->setDimmed(_dimmed);
    twin->setDragging(_dragging);
    twin->setHideText(hideText());
    twin->setHidden(isHidden());
    twin->setSelected(selected());
    twin->setTentative(isTentative());
    twin->setDeclined(isDeclined());
    twin->setNeedsReply(needsReply());
    twin->setCancelled(isCancelled());
    twin->setUsesSmallText(usesSmallText());
    twin->setColor(_color);
    twin->setDrawsResizeHandles(drawsResizeHandles());
    twin->setMargin(_margin);
    twin->setPadding(_padding);
    twin->setAllDay(isAllDay());
    twin->setAllDayDrawingStyle(allDayDrawingStyle());
    twin->setContentMode(contentMode());
    twin->setTitle(title());
    twin->setLocation(location());
    twin->setBirthday(isBirthday());
    twin->setFacebook(isFacebook());
    twin->setOccurrenceBackgroundStyle(occurrenceBackgroundStyle());
    return twin;
}

std::deque<Ref<ZvDayOccurrenceView>>& ZvDayOccurrenceView::_viewCache()
{
    return Environment::current().shared<BoxPool>().idle;
}

void ZvDayOccurrenceView::setOccurrence(const Ref<ZvEvent>& occurrence)
{
    // Changes made to the event already shown are not picked up by setting it again.
    if (_occurrence == occurrence)
        return;
    _occurrence = occurrence;
    // A start at 10:00 counts as on the hour and 10:30 does not; a box without an event counts as
    // on the hour. The flag shifts both bar and text, hence both are marked stale.
    _startsOnTheHour = !occurrence || occurrence->startDateGr().minute == 0;
    _invalidateColorBar();
    _invalidateContentBounds();
    const auto calendar = occurrence ? occurrence->calendar() : nullptr;
    const auto source = calendar ? calendar->source() : nullptr;
    const std::string title = occurrence ? occurrence->title() : std::string();

    // An event without a title gets the placeholder, while a box without an event gets no title at
    // all.
    setTitle(occurrence && title.empty() ? localized("UNTITLED_EVENT", kGeneralTable) : title);
    setLocation(occurrence ? occurrence->location() : std::string());
    setAllDay(occurrence && occurrence->isAllDay());
    setCancelled(occurrence && occurrence->status() == EventStatus::Cancelled);
    setTentative(ZvEventDisplaysAsTentative(occurrence));
    setDeclined(ZvEventDisplaysAsDeclined(occurrence));
    setNeedsReply(ZvEventDisplaysAsNeedsReply(occurrence));
    setColor(colorForCalendar(occurrence ? occurrence->eventStore() : nullptr, calendar));
    setBirthday(calendar && calendar->type() == CalendarType::Birthday);
    setFacebook(source && source->isFacebookSource());
}

bool ZvDayOccurrenceView::showsOccurrence(const Ref<ZvEvent>& occurrence) const
{
    // Compares by isEqual, so another object for the same event can match. An empty box matches
    // nothing, not even null.
    return _occurrence && _occurrence->isEqual(occurrence);
}

void ZvDayOccurrenceView::setColor(const std::optional<Color>& color)
{
    // No colour becomes white here, so after this call the box always has one.
    const Color newColor = color.value_or(Color::white());
    _content->setColor(newColor);
    if (std::exchange(_color, newColor) != newColor)
        _invalidateColorBar();
}

void ZvDayOccurrenceView::setTentative(bool tentative)
{
    // The old value lives in the text view, so the comparison must come before the new one is
    // passed on; afterwards both would be equal and the bar would keep its old image. The setters
    // for declined, needs-reply, cancelled and background style depend on the same order.
    if (tentative != isTentative())
        _invalidateColorBar();
    _content->setTentative(tentative);
}

void ZvDayOccurrenceView::setDeclined(bool declined)
{
    if (declined != isDeclined())
        _invalidateColorBar();
    _content->setDeclined(declined);
}

void ZvDayOccurrenceView::setNeedsReply(bool needs)
{
    if (needs != needsReply())
        _invalidateColorBar();
    _content->setNeedsReply(needs);
}

void ZvDayOccurrenceView::setCancelled(bool cancelled)
{
    if (cancelled != isCancelled())
        _invalidateColorBar();
    _content->setCancelled(cancelled);
}

void ZvDayOccurrenceView::setSelected(bool isSelected)
{
    if (isSelected == selected())
        return;
    _content->setSelected(isSelected);
    _invalidateColorBar();
    // The callback may replace itself or release the box. The local copy and the extra reference
    // keep both alive until it returns.
    if (const auto callback = _endSelectionStateCallback; callback && !isSelected) {
        const Ref self(this);
        callback();
    }
}

void ZvDayOccurrenceView::setDimmed(bool dimmed)
{
    if (std::exchange(_dimmed, dimmed) != dimmed)
        setAlpha(dimmed ? kDimmedAlpha : 1);
}

void ZvDayOccurrenceView::setAllDayDrawingStyleAnimated(bool allDay, bool animated)
{
    // This check protects _applyDrawingStyle, which must not run twice for the same style: a
    // second all-day call would find no bar to remove, and a second normal one would add another
    // bar.
    if (allDay == allDayDrawingStyle())
        return;
    if (!animated) {
        _applyDrawingStyle(allDay);
        return;
    }
    crossDissolve(this, kStyleChangeDuration, [&] {
        _applyDrawingStyle(allDay);
        // Laying out inside the change puts everything in its final place at once, so only the
        // fade is animated.
        performWithoutAnimation([this] { layoutIfNeeded(); });
    });
}

void ZvDayOccurrenceView::setHideColorBar(bool hide)
{
    // Remembered even while the all-day style has no bar, and applied when the next bar is made.
    _hideColorBar = hide;
    if (_colorBar)
        _colorBar->setHidden(hide);
}

void ZvDayOccurrenceView::setOccurrenceBackgroundStyle(OccurrenceBackgroundStyle style)
{
    if (style != occurrenceBackgroundStyle())
        _invalidateColorBar();
    _content->setOccurrenceBackgroundStyle(style);
}

float ZvDayOccurrenceView::minimumHeightForOrientation(InterfaceOrientation orientation)
{
    return minimumHeightForOrientationIsAllDay(orientation, false);
}

float ZvDayOccurrenceView::minimumHeightForOrientationIsAllDay(InterfaceOrientation orientation, bool allDay)
{
    if (!allDay)
        return std::round(ZvDayTimeView::hourHeightForOrientation(orientation) / 2) + bottomShadowMargin();
    if (isTablet())
        return 22;
    return isPortrait(orientation) ? CalRoundToScreenScale(19.5f) : 17;
}

// Gives the stretchable middle in fractions of the frame, leaving 2 points at top and bottom
// unstretched: a height of 20 yields a start of 0.1 and an extent of 0.8. Up to a height of 4
// there is no middle, so the whole is stretched, which also avoids dividing by zero.
Rect ZvDayOccurrenceView::contentStretchRectForFrame(const Rect& frame)
{
    constexpr float kCap = 2;
    if (frame.height <= 2 * kCap)
        return {0, 0, 1, 1};
    return {0, kCap / frame.height, 1, (frame.height - 2 * kCap) / frame.height};
}

void ZvDayOccurrenceView::setMargin(const EdgeInsets& margin)
{
    // The margin insets the bar as well as the text, whereas the padding concerns the text alone.
    if (std::exchange(_margin, margin) == margin)
        return;
    _invalidateColorBar();
    _invalidateContentBounds();
}

void ZvDayOccurrenceView::setPadding(const EdgeInsets& padding)
{
    if (std::exchange(_padding, padding) != padding)
        _invalidateContentBounds();
}

// Limits the text to the part of the box in view. The limit lapses when the box changes size, so
// set it again after resizing.
void ZvDayOccurrenceView::setVisibleHeight(float height)
{
    if (visibleHeightLocked())
        return;
    _visibleHeight = height;
    _invalidateContentBounds();
}

// Adds to the one-line text what the normal style takes off at the sides: margins, bar and
// padding.
float ZvDayOccurrenceView::unconstrainedWidth() const
{
    return _content->textNaturalWidth() + _margin.left + colorBarImageSideLength() + _padding.left + _margin.right +
           _padding.right;
}

float ZvDayOccurrenceView::viewMaxNaturalTextHeight() const
{
    return _content->minimumNaturalHeightAllText() + _margin.top + _verticalContentInset();
}

float ZvDayOccurrenceView::enoughHeightForOneLine() const
{
    constexpr float kRoomBelow = 1.5f;
    return CalRoundToScreenScale(_content->minimumNaturalHeightForPrimaryText() + _margin.top +
                                 _verticalContentInset() + kRoomBelow);
}

bool ZvDayOccurrenceView::colorBarExtendsPastOrEqualToNaturalTextHeight() const
{
    // Without a cap this is true. With a cap of 40, text that needs 30 gives true and text that
    // needs 45 gives false.
    return _cappedColorBarHeight <= 0 || viewMaxNaturalTextHeight() < _cappedColorBarHeight;
}

void ZvDayOccurrenceView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    // The handles sit in the parent's coordinates and would not follow the box by themselves.
    _updateResizeHandleLocations();
}

void ZvDayOccurrenceView::setHidden(bool hidden)
{
    View::setHidden(hidden);
    // The text view looks at its own layer when deciding whether to draw, so it has to be told
    // separately.
    _content->setHidden(hidden);
}

void ZvDayOccurrenceView::layoutSubviews()
{
    // The flag is cleared before the work, so a request raised during it is kept for the next pass
    // instead of being lost.
    if (std::exchange(_needsColorBarUpdate, false)) {
        if (_colorBar) {
            _colorBar->setImage(
                _cachedImageForCalendarColorSelectedDeclinedCancelledTentativeNeedsReplyDayViewBackgroundStyle(
                    _backgroundColor(), selected(), isDeclined(), isCancelled(), isTentative(), needsReply(),
                    occurrenceBackgroundStyle()));
            // A box that is narrower than its margin still shows.
            Rect frame = bounds().insetBy(_margin);
            if (frame.width == 0)
                frame.width = bounds().width;
            _colorBar->setFrame(CalRoundRectToScreenScale(_frameMutatedForProximityToHourLine(frame)));
        }
        _updateBackgroundColor();
    }
    if (std::exchange(_needsContentCalc, false)) {
        _originalXBeforeOffset.reset();
        _content->setFrame(_computeContentRect());
    }
}

std::string ZvDayOccurrenceView::description() const
{
    if (!_occurrence)
        return View::description();
    const auto calendar = _occurrence->calendar();
    return format("%@title:     %@\nlocation:  %@\ncalendar:  %@\nstartDate: %@\nendDate:   %@\nframe:     %@\n",
                  View::description(), _occurrence->title(), _occurrence->location(),
                  calendar ? calendar->title() : std::nullopt, _occurrence->startCalendarDate(),
                  _occurrence->endCalendarDate(), frame());
}

void ZvDayOccurrenceView::boundsDidChange(const Rect& oldBounds)
{
    if (oldBounds.size() == bounds().size())
        return;
    // A limit that was set for the old size may not suit the new one. Moves without a size change
    // return above and keep it.
    _visibleHeight = kUnlimited;
    _invalidateColorBar();
    _invalidateContentBounds();
}

void ZvDayOccurrenceView::_invalidateColorBar()
{
    _needsColorBarUpdate = true;
    setNeedsLayout();
}

void ZvDayOccurrenceView::_invalidateContentBounds()
{
    _needsContentCalc = true;
    setNeedsLayout();
}

void ZvDayOccurrenceView::_applyDrawingStyle(bool allDay)
{
    _content->setAllDayDrawingStyle(allDay);
    if (allDay) {
        // Requires a bar to be present. The member becomes null first, and layoutSubviews takes
        // that as having no bar to update.
        std::exchange(_colorBar, nullptr)->removeFromSuperview();
    } else {
        _colorBar = make<ImageView>(bounds());
        _colorBar->setHidden(_hideColorBar);
        // Index 0 keeps the bar beneath the text.
        insertSubviewAtIndex(_colorBar, 0);
    }
    _invalidateColorBar();
    _invalidateContentBounds();
}

// On the hour the bar moves down to leave the grid's line in sight; elsewhere the text moves up by as much.
float ZvDayOccurrenceView::_verticalContentInset() const
{
    // At a screen scale of 2, a box from 10:30 gets -0.5, which raises the top of the text by half
    // a point; a box from 10:00 gets 0 and its bar starts half a point lower.
    return allDayDrawingStyle() || _startsOnTheHour ? 0 : -CalRoundToScreenScale(0.5f);
}

Rect ZvDayOccurrenceView::_frameMutatedForProximityToHourLine(const Rect& frame) const
{
    return _startsOnTheHour ? frame.insetBy({.top = CalRoundToScreenScale(0.5f)}) : frame;
}

Rect ZvDayOccurrenceView::_computeContentRect() const
{
    // The all-day style has no bar and uses a fixed indent instead, which comes to 3 at a screen
    // scale of 2.
    const float barOffset =
        allDayDrawingStyle() ? CalRoundToScreenScale(CalRoundToScreenScale(1.5f) + 1.5f) : colorBarImageSideLength();
    Rect rect =
        bounds().insetBy(_margin).insetBy(_padding).insetBy({.top = _verticalContentInset(), .left = barOffset});
    // With 50 available, a visible height of 30 gives 30, a negative one gives 0 and anything
    // above 50 leaves 50.
    rect.height = std::clamp(_visibleHeight, 0.f, rect.height);
    return CalRoundRectToScreenScale(rect);
}

} // namespace vesprane
