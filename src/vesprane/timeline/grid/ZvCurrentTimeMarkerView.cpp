/*
 * Shows the current time as a label beside the grid and a thin line across it. The label's fitted
 * width decides how far left the marker reaches and where the line begins, so place() refreshes
 * the text and the label's greatest width before it works out the frame. The label is fitted again
 * only when the time string or that limit changes. Without a label the line can still be drawn.
 */
#include "vesprane/timeline/grid/ZvCurrentTimeMarkerView.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Context.h"
#include "platform/toolkit/animation/Animation.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/timeline/grid/SecondOfDay.h"

namespace vesprane {

namespace {

constexpr float kHeight = 20;
constexpr float kLabelGap = 6.5f;
constexpr float kLineOverlap = 5;
constexpr float kScreenEdgeGap = 1;
constexpr double kFadeDuration = 0.2;

} // namespace

ZvCurrentTimeMarkerView::ZvCurrentTimeMarkerView(const Rect& frame) : View(frame), _currentTimeLabel(make<Label>())
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    // The line's length follows the bounds, so a resized marker has to be drawn again, not
    // stretched.
    setContentMode(ContentMode::Redraw);
    _currentTimeLabel->setTextAlignment(TextAlignment::Right);
    _currentTimeLabel->setFont(Font::boldSystem(isTablet() ? 11 : 10));
    _currentTimeLabel->setAdjustsFontSizeToFitWidth(true);
}

Ref<ZvCurrentTimeMarkerView> ZvCurrentTimeMarkerView::createTransparent(float width)
{
    const auto marker = make<ZvCurrentTimeMarkerView>(Rect(0, 0, width, kHeight));
    marker->setAutoresizingMask(Autoresizing::FlexibleWidth);
    performWithoutAnimation([&] { marker->setAlpha(0); });
    return marker;
}

void ZvCurrentTimeMarkerView::fade(bool in, const Ref<View>& marker, const Ref<View>& companion, bool removesCompanion)
{
    animateWithDuration(
        kFadeDuration,
        [&] {
            marker->setAlpha(in ? 1 : 0);
            if (companion)
                companion->setAlpha(in ? 1 : 0);
        },
        [=](bool) {
            if (!in)
                marker->removeFromSuperview();
            // `removesCompanion` requires a companion, which then goes after a fade in either
            // direction; the marker goes only after fading out.
            if (removesCompanion)
                companion->removeFromSuperview();
        });
}

int ZvCurrentTimeMarkerView::currentSecond()
{
    return secondOfDay(CalNowDate(), CalCalendar().timeZone());
}

void ZvCurrentTimeMarkerView::setShowsThumb(bool shows)
{
    // The wish is stored even without a label, so that setCurrentTimeLabel() can apply it to a
    // later one.
    if (std::exchange(_showsThumb, shows) == shows || !_currentTimeLabel)
        return;
    if (shows) {
        addSubview(_currentTimeLabel);
        updateTime();
    } else {
        _currentTimeLabel->removeFromSuperview();
    }
}

void ZvCurrentTimeMarkerView::setShowsLine(bool shows)
{
    if (std::exchange(_showsLine, shows) != shows)
        setNeedsDisplay();
}

void ZvCurrentTimeMarkerView::setCurrentTimeLabel(const Ref<Label>& label)
{
    const bool showedThumb = _showsThumb;
    // Takes the old label out of the view while it is still the current one; the last call then
    // adds the new label if the old one was showing.
    setShowsThumb(false);
    _currentTimeLabel = label;
    setShowsThumb(showedThumb);
}

void ZvCurrentTimeMarkerView::updateTime()
{
    const std::string time = CalStringForTime(CalNowDate(), true);
    if (!_currentTimeLabel || _currentTimeLabel->text() == time)
        return;
    _currentTimeLabel->setText(time);
    _currentTimeLabel->setTextColor(CalendarAppTintColor());
    _fitLabel();
}

void ZvCurrentTimeMarkerView::place(float labelEnd, float right, float y, float gutterWidth)
{
    updateTime();
    // A gutter 50 wide leaves floor(50 - 6.5 - 1) = 42 for the label.
    const float widestLabel = std::floor(gutterWidth - kLabelGap - kScreenEdgeGap);
    if (std::exchange(_widestLabel, widestLabel) != widestLabel)
        _fitLabel();
    // `y` is the marker's middle. Before rounding, a label 40 wide with `labelEnd` 50 and `right`
    // 320 gives a left edge of 3.5 and a width of 316.5.
    const float x = labelEnd - markerWidth();
    const float height = bounds().height;
    setFrame(CalFloorRectToScreenScale({x, y - height / 2, right - x, height}));
}

float ZvCurrentTimeMarkerView::markerWidth() const
{
    return (_currentTimeLabel ? _currentTimeLabel->frame().width : 0) + kLabelGap;
}

float ZvCurrentTimeMarkerView::markerMidHeight() const
{
    // Serves _fitLabel() as the label's top: a height of 14 gives 5.
    return std::floor((_currentTimeLabel ? _currentTimeLabel->frame().height : 0) / 2) - 2;
}

Rect ZvCurrentTimeMarkerView::currentTimeFrame() const
{
    return _currentTimeLabel ? _currentTimeLabel->frame().offsetBy(frame().origin()) : Rect::null();
}

void ZvCurrentTimeMarkerView::drawRect(Context& context, const Rect&)
{
    if (!_showsLine)
        return;
    context.setFillColor(CalendarAppTintColor());
    context.fillRect(_lineFrame());
}

void ZvCurrentTimeMarkerView::_fitLabel()
{
    if (!_currentTimeLabel)
        return;
    // Measures the text afresh, so that an earlier, narrower limit does not linger. The label's
    // top depends on the height found here.
    _currentTimeLabel->sizeToFit();
    const Rect fitted = _currentTimeLabel->frame();
    _currentTimeLabel->setFrame(
        Rect(fitted.x, markerMidHeight(), std::min(fitted.width, _widestLabel), fitted.height).integral());
    // The line's start depends on the label's width.
    setNeedsDisplay();
}

Rect ZvCurrentTimeMarkerView::_lineFrame() const
{
    // Begins 6.5 - 5 = 1.5 points beyond the label's width, before rounding.
    return CalFloorRectToScreenScale(
        {markerWidth() - kLineOverlap, bounds().midY(), bounds().width, CalRoundToScreenScale(0.5f)});
}

} // namespace vesprane
