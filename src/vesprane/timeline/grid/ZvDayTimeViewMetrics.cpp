/*
 * Answers the questions about the sizes of the timeline, from fixed tables chosen by device kind
 * and orientation, and derives the gutter's width from its labels. Measuring text is left until a
 * width is first asked for; the result is then kept for each orientation in a store shared through
 * the current environment, until a locale change clears it. The vertical padding lives in the same
 * store, so one setting reaches the heights computed for all gutters that use it.
 */
#include "vesprane/timeline/grid/ZvDayTimeView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextLayout.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/dates/LocaleProbes.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/timeline/grid/SecondOfDay.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kHourFontSize = 11;

/// The measures that differ between a tablet and a phone held either way.
struct Measures {
    float hourHeight;
    float designatorSize;
    float timeInset;
    float timeVerticalInset;
    // Lower limit of the gutter's width, however short the labels are.
    float narrowestGutter;
    // Added to the label width on each request, after the cache, while labelMargin is already part
    // of the cached width.
    float gutterExtra;
    float labelMargin;
};

constexpr Measures kTabletPortrait{65, 14, 5.5f, 0, 44, 0, 37};
constexpr Measures kTabletLandscape{65, 14, 5.5f, 0, 44, 0, 31};
constexpr Measures kPhonePortrait{50, 12, 5.5f, -1, 51, 5.5f, 4.5f};
constexpr Measures kPhoneLandscape{44, 10, 6, -2, 47, 6, 3};

const Measures& measuresFor(InterfaceOrientation orientation)
{
    if (isTablet())
        return isPortrait(orientation) ? kTabletPortrait : kTabletLandscape;
    return isPortrait(orientation) ? kPhonePortrait : kPhoneLandscape;
}

struct SharedMeasures {
    // Zero is the mark for "not measured", so the next request for either orientation measures
    // again.
    void forgetWidths() { portraitLabelWidth = landscapeLabelWidth = 0; }

    float verticalPadding = 10;
    /// 0 until measured.
    float portraitLabelWidth = 0;
    float landscapeLabelWidth = 0;
    // The locale may change while there is no gutter to notice it.
    Subscription localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, [this](const Notification&) { forgetWidths(); });
};

SharedMeasures& sharedMeasures()
{
    return Environment::current().shared<SharedMeasures>();
}

} // namespace

float ZvDayTimeView::hourHeightForOrientation(InterfaceOrientation orientation)
{
    return measuresFor(orientation).hourHeight;
}

float ZvDayTimeView::hourSizeForOrientation(InterfaceOrientation)
{
    return kHourFontSize;
}

float ZvDayTimeView::designatorSizeForOrientation(InterfaceOrientation orientation)
{
    return measuresFor(orientation).designatorSize;
}

float ZvDayTimeView::timeInsetForOrientation(InterfaceOrientation orientation)
{
    const float inset = measuresFor(orientation).timeInset;
    // The tablet's 5.5 is fitted to the screen scale; a phone gets its table value unrounded.
    return isTablet() ? CalRoundToScreenScale(inset) : inset;
}

float ZvDayTimeView::timeVerticalInsetForOrientation(InterfaceOrientation orientation)
{
    return measuresFor(orientation).timeVerticalInset;
}

float ZvDayTimeView::timeWidthForOrientation(InterfaceOrientation orientation)
{
    const Measures& measures = measuresFor(orientation);
    // On a phone in portrait, a text 40 wide is cached as 44.5 with its margin and becomes 50 with
    // the extra, so the minimum of 51 wins. A text 48 wide gives 58.
    return std::max(measures.narrowestGutter, _hourWidthForOrientation(orientation) + measures.gutterExtra);
}

float ZvDayTimeView::defaultHeightForOrientation(InterfaceOrientation orientation)
{
    // With 24 hours of 50 and a padding of 10 this is 1200 + 1 + 20 = 1221.
    return kHoursPerDay * hourHeightForOrientation(orientation) + 1 + 2 * verticalPadding();
}

float ZvDayTimeView::verticalPadding()
{
    return sharedMeasures().verticalPadding;
}

void ZvDayTimeView::setVerticalPadding(float padding)
{
    sharedMeasures().verticalPadding = padding;
}

float ZvDayTimeView::_hourWidthForOrientation(InterfaceOrientation orientation)
{
    // A reference, so that the assignment below fills the shared cache and not a local copy.
    float& width = isPortrait(orientation) ? sharedMeasures().portraitLabelWidth : sharedMeasures().landscapeLabelWidth;
    if (width == 0)
        width = _calculateWidthForOrientation(orientation);
    return width;
}

float ZvDayTimeView::_calculateWidthForOrientation(InterfaceOrientation orientation)
{
    const Font bold = Font::boldSystem(hourSizeForOrientation(orientation));
    // One label stands for all hours: 24 on a 24-hour clock, else 12, which must also leave room
    // for the word for noon.
    float width = measureText(CalStringForHour(CalShow24Hours() ? 24 : 12), bold).width;
    if (!CalShow24Hours())
        width = std::max(width, measureText(localized("NOON", kGeneralTable), bold).width);
    // On a phone the all-day label has to fit into the same width, so a long translation of it can
    // widen the whole gutter.
    if (!isTablet()) {
        const Font font = isPortrait(orientation) ? Font::boldSystem(12) : Font::system(10);
        width = std::max(width, measureText(localized("ALL_DAY_DAY_VIEW", kGeneralTable), font).width);
    }
    return width + measuresFor(orientation).labelMargin;
}

void ZvDayTimeView::_invalidateWidth()
{
    sharedMeasures().forgetWidths();
}

} // namespace vesprane
