/*
 * Places a box for each all-day event, two to a row, and moves the boxes into a scroll view once
 * there are more rows than _maxVisibleRows. setOccurrences rebuilds the boxes, resizes the strip
 * and asks for layout. The layout pass then settles whether there is a scroller, places the boxes,
 * label and border lines, and tells the delegate last. Taps on the strip and on its boxes go to
 * the same delegate call, with null or with the event.
 */
#include "vesprane/timeline/ZvDayAllDayView.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/views/ScrollView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr float kVerticalMargin = 4;
/// Between the rows, between the two columns, and on either side.
constexpr float kGap = 2;
constexpr float kLabelFontSize = 11;
constexpr float kHighlightedLabelGrowth = 2;

// A hairline: half a point is exactly one pixel on a 2x screen.
float lineWidth()
{
    return CalRoundToScreenScale(0.5f);
}

// freeMargin is the side that may stretch: a flexible bottom margin keeps the line at the top, a
// flexible top margin at the bottom.
Ref<View> makeDivider(const Color& color, Autoresizing freeMargin)
{
    const auto divider = make<View>();
    divider->setBackgroundColor(color);
    divider->setAutoresizingMask(Autoresizing::FlexibleWidth | freeMargin);
    divider->setHidden(true);
    return divider;
}

} // namespace

ZvDayAllDayView::ZvDayAllDayView(const Rect& frame)
    : View(frame),
      _allDay(make<Label>()),
      _dividerLineViewTop(makeDivider(Color::hex(0xD4D4D4), Autoresizing::FlexibleBottomMargin)),
      _dividerLineViewBottom(makeDivider(Color::hex(0xB2B2B2), Autoresizing::FlexibleTopMargin))
{
    setBackgroundColor(CalendarAllDayBackgroundColor());
    setClipsToBounds(true);
    _allDay->setText(localized("ALL_DAY_DAY_VIEW", kGeneralTable));
    _allDay->setTextAlignment(TextAlignment::Right);
    _allDay->setFont(Font::system(kLabelFontSize));
    _allDay->setAdjustsFontSizeToFitWidth(true);
    addSubview(_allDay);
    // The lines are added after the label, and boxes and scroller are later inserted below the top
    // one, so both lines stay in front.
    addSubview(_dividerLineViewTop);
    addSubview(_dividerLineViewBottom);
}

// The box list has to be complete before the strip is sized and the selection checked, since both
// read it. Allowed selection and dimming are applied to the new boxes, so they survive a refill.
void ZvDayAllDayView::setOccurrences(const std::vector<Ref<ZvEvent>>& occurrences)
{
    removeAllOccurrenceViews();
    for (const auto& event : occurrences) {
        const auto box = ZvDayOccurrenceView::occurrenceViewWithFrame({});
        box->setOccurrence(event);
        box->setAllDayDrawingStyle(true);
        box->setDelegate(this);
        box->setEnabled(_allowSelection);
        box->setDimmed(box->showsOccurrence(_dimmedOccurrence));
        _applyTextSize(*box);
        insertSubviewBelowSubview(box, _dividerLineViewTop);
        _occurrenceViews.push_back(box);
    }

    sizeToFit();
    // The selection lasts through a refill only if one of the new boxes still shows that event.
    if (!containsEvent(_selectedEvent))
        _selectedEvent = nullptr;
    _allDay->setHidden(occurrences.empty() || !_showsLabel);
    setNeedsLayout();
}

void ZvDayAllDayView::removeAllOccurrenceViews()
{
    // The member is emptied before the first box is removed, and the loop runs over the old list.
    for (const auto& box : std::exchange(_occurrenceViews, {}))
        box->removeFromSuperview();
}

Ref<ZvDayOccurrenceView> ZvDayAllDayView::occurrenceViewForEvent(const Ref<ZvEvent>& event) const
{
    const auto found =
        std::ranges::find_if(_occurrenceViews, [&](const auto& box) { return box->showsOccurrence(event); });
    return found == _occurrenceViews.end() ? nullptr : *found;
}

void ZvDayAllDayView::selectEvent(const Ref<ZvEvent>& event)
{
    require(!event || containsEvent(event), "Attempt to select an event not contained by this all-day view");
    _selectedEvent = event;
}

void ZvDayAllDayView::setDimmedOccurrence(const Ref<ZvEvent>& event)
{
    _dimmedOccurrence = event;
    for (const auto& box : _occurrenceViews)
        box->setDimmed(box->showsOccurrence(event));
}

void ZvDayAllDayView::setAllowsOccurrenceSelection(bool allows)
{
    _allowSelection = allows;
    for (const auto& box : _occurrenceViews)
        box->setEnabled(allows);
}

void ZvDayAllDayView::setOrientation(InterfaceOrientation orientation)
{
    _orientation = orientation;
    // Text size and padding depend on the orientation, and so does the box height, hence the new
    // layout.
    for (const auto& box : _occurrenceViews)
        _applyTextSize(*box);
    setNeedsLayout();
}

void ZvDayAllDayView::setOccurrenceInsetLabelInset(float occurrenceInset, float labelInset)
{
    if (occurrenceInset == _occurrenceInset && labelInset == _labelInset)
        return;
    _occurrenceInset = occurrenceInset;
    _labelInset = labelInset;
    setNeedsLayout();
}

// With boxes 20 high, two visible rows and no border lines, four events need 4 + 40 + 2 + 4 = 50.
// Five events make three rows, so the bottom margin gives way to a gap and half a box: 4 + 40 + 2
// + 12 = 58. The half box hints that there is more to scroll to.
float ZvDayAllDayView::naturalHeight() const
{
    if (_occurrenceViews.empty())
        return 0;
    const int fullRows = std::min(_rowCount(), _maxVisibleRows);
    const float below = _rowCount() > fullRows ? kGap + std::floor(_boxHeight() / 2) : kVerticalMargin;
    return kVerticalMargin + std::floor(_boxHeight() * fullRows) + kGap * (fullRows - 1) + below +
           (showsBorderLines() ? lineWidth() : 0);
}

// Zero is a real height here; only a negative value returns to the natural one.
void ZvDayAllDayView::setFixedHeight(float height)
{
    _fixedHeight = height;
    sizeToFit();
}

float ZvDayAllDayView::firstEventYOffset() const
{
    return kVerticalMargin;
}

// Reads the last box's frame, so it holds only after a layout pass. The last box is always in the
// bottom row, which puts the result below all of them, in the coordinates of the view that holds
// the boxes.
float ZvDayAllDayView::nextAvailableOccurrenceViewYOrigin() const
{
    return _occurrenceViews.empty() ? firstEventYOffset() : _occurrenceViews.back()->frame().maxY() + kGap;
}

void ZvDayAllDayView::addViewToScroller(const Ref<View>& view)
{
    // The scroller is made during layout and only when the rows do not fit; otherwise the view
    // stays where it is.
    if (_scroller)
        CalSwitchViewToSuperview(view, _scroller);
}

void ZvDayAllDayView::setShowsLabel(bool shows)
{
    if (std::exchange(_showsLabel, shows) != shows)
        _allDay->setHidden(!shows);
}

void ZvDayAllDayView::setAllDayLabelHighlighted(bool highlighted)
{
    if (std::exchange(_allDayLabelHighlighted, highlighted) == highlighted)
        return;
    _allDay->setFont(highlighted ? Font::boldSystem(kLabelFontSize) : Font::system(kLabelFontSize));
    // Bold text is given a wider frame, so the label is placed again.
    _layOutLabel();
}

void ZvDayAllDayView::setAllDayLabelColor(const Color& color)
{
    _allDay->setTextColor(color);
}

bool ZvDayAllDayView::showsBorderLines() const
{
    // The top line's hidden flag is the only record of this setting, and naturalHeight depends on
    // it.
    return !_dividerLineViewTop->isHidden();
}

void ZvDayAllDayView::setShowsBorderLines(bool shows)
{
    _dividerLineViewTop->setHidden(!shows);
    _dividerLineViewBottom->setHidden(!shows);
}

void ZvDayAllDayView::setBorderColor(const Color& color)
{
    _dividerLineViewTop->setBackgroundColor(color);
    _dividerLineViewBottom->setBackgroundColor(color);
}

Size ZvDayAllDayView::sizeThatFits(Size size) const
{
    return {size.width, _fixedHeight >= 0 ? _fixedHeight : naturalHeight()};
}

void ZvDayAllDayView::layoutSubviews()
{
    // Boxes and label jump to their places even if the strip is being resized in an animation,
    // while the border lines, laid out after this block, can move along. The scroller comes first
    // because _layOutBoxes takes both parent and left edge from it.
    performWithoutAnimation([this] {
        _updateScroller();
        _layOutBoxes();
        _layOutLabel();
    });
    _layOutDividers();
    if (const auto delegate = _delegate.lock())
        delegate->allDayViewDidLayoutSubviews(this);
}

void ZvDayAllDayView::touchesEndedWithEvent(const Touches&, const TouchEvent& event)
{
    // Null tells the delegate that no event was hit. A touch that is one of several reports
    // nothing.
    if (event.allTouches.size() <= 1)
        _reportSelection(nullptr);
}

void ZvDayAllDayView::dayOccurrenceViewClickedAtPoint(const Ref<ZvDayOccurrenceView>& view, Point)
{
    // The report of the same tap on the strip may have made the owner refill it.
    if (containsEvent(view->occurrence()))
        _reportSelection(view->occurrence());
}

float ZvDayAllDayView::_boxHeight() const
{
    return ZvDayOccurrenceView::minimumHeightForOrientationIsAllDay(_orientation, true);
}

// Rounds up, so a lone last box counts as a row: five boxes make 3 rows, four make 2, none make 0.
int ZvDayAllDayView::_rowCount() const
{
    return static_cast<int>(_occurrenceViews.size() + 1) / 2;
}

void ZvDayAllDayView::_applyTextSize(ZvDayOccurrenceView& box) const
{
    EdgeInsets padding = ZvDayOccurrenceView::defaultPadding();
    padding.left = box.hasIcon() ? 2 : 1;
    if (isTablet())
        padding.top = isLandscape(_orientation) ? 3 : 2;
    box.setPadding(padding);
    box.setUsesSmallText(isLandscape(_orientation));
}

void ZvDayAllDayView::_updateScroller()
{
    if (_rowCount() <= _maxVisibleRows) {
        // Boxes may still sit in the scroller being dropped; _layOutBoxes, which runs next, brings
        // them back into the strip.
        if (_scroller)
            std::exchange(_scroller, nullptr)->removeFromSuperview();
        return;
    }
    if (!_scroller) {
        _scroller = make<ScrollView>();
        _scroller->setBackgroundColor(backgroundColor());
        _scroller->setShowsHorizontalScrollIndicator(false);
        insertSubviewBelowSubview(_scroller, _dividerLineViewTop);
    }
    const float width = bounds().width - _occurrenceInset;
    _scroller->setFrame({_occurrenceInset, 0, width, naturalHeight()});
    // The content ends at the bottom of the last box. Three rows of boxes 20 high give 4 + 3 * 22
    // - 2 = 68, against a scroller 58 high without border lines.
    _scroller->setContentSize({width, kVerticalMargin + _rowCount() * (_boxHeight() + kGap) - kGap});
}

// For a width of 200, half is 100 and a column 97 wide. The left box then covers 2 to 99 and the
// right one 101 to 198, which leaves 2 between them and at either side.
void ZvDayAllDayView::_layOutBoxes()
{
    // The scroller itself starts at the occurrence inset, so boxes inside it count from zero.
    const float left = _scroller ? 0 : _occurrenceInset;
    const float width = bounds().width - _occurrenceInset;
    const float half = CalRoundToScreenScale(width / 2);
    const float columnWidth = half - kGap - kGap / 2;

    for (std::size_t index = 0; index < _occurrenceViews.size(); ++index) {
        const auto& box = _occurrenceViews[index];
        if (_scroller && box->superview() != _scroller)
            _scroller->addSubview(box);
        else if (!_scroller && box->superview() != this)
            insertSubviewBelowSubview(box, _dividerLineViewTop);

        const std::size_t row = index / 2;
        Rect frame(left + kGap, kVerticalMargin + row * (_boxHeight() + kGap), columnWidth, _boxHeight());
        if (index % 2 == 1) {
            frame.x = left + half + kGap / 2;
            // Flooring a negative value rounds away from zero, so on a tablet the right box is
            // always at least half a point narrower.
            frame.width += isTablet() ? CalFloorToScreenScale(-0.5f) : 0;
        } else if (box == _occurrenceViews.back()) {
            // Only an even index gets here, so this is a last box without a partner, and it takes
            // the whole row: 196 of a width of 200.
            frame.width = width - 2 * kGap;
        }
        box->setFrame(frame);
    }
}

// Right-aligns the label to end one point before the label inset, centered on the first row. With
// an inset of 50 and text 40 wide it spans 9 to 49, or 7 to 49 when highlighted. The text is
// measured in the regular font either way, and the extra 2 points make room for bold.
void ZvDayAllDayView::_layOutLabel()
{
    const Size size = measureText(_allDay->text(), Font::system(kLabelFontSize));
    // Keeps an inset of 0 from giving a negative width.
    const float right = std::max(_labelInset - 1, 0.f);
    const float width = std::min(size.width + (_allDayLabelHighlighted ? kHighlightedLabelGrowth : 0), right);
    const float y = CalRoundToScreenScale(kVerticalMargin + (_boxHeight() - size.height) / 2 + 0.5f);
    _allDay->setFrame({right - width, y, width, size.height});
}

void ZvDayAllDayView::_layOutDividers()
{
    _dividerLineViewTop->setFrame({0, 0, bounds().width, lineWidth()});
    _dividerLineViewBottom->setFrame({0, bounds().maxY() - lineWidth(), bounds().width, lineWidth()});
}

// Takes the event by value, because the delegate may refill the strip during the call and drop the
// box that held it.
void ZvDayAllDayView::_reportSelection(Ref<ZvEvent> event)
{
    if (const auto delegate = _delegate.lock())
        delegate->allDayViewDidSelectEvent(this, event);
}

} // namespace vesprane
