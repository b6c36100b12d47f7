#pragma once

#include "platform/tallix/Types.h"
#include "platform/toolkit/views/InterfaceOrientation.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceContentView.h"

#include <deque>

namespace toolkit {
class ImageView;
}

namespace vesprane {

class ZvDayOccurrenceResizeHandleView;
class ZvDayOccurrenceView;

/// What a finger holds of a box.
enum class DragType { StartEdge = 0, Move = 1, EndEdge = 2 };

/// Hears taps on a box.
class ZvDayOccurrenceViewDelegate {
public:
    virtual void dayOccurrenceViewClickedAtPoint(const Ref<ZvDayOccurrenceView>& view, Point point) = 0;

protected:
    ~ZvDayOccurrenceViewDelegate() = default;
};

/// The box of one occurrence in a timeline. A timed box has a colour bar and a tinted ground, an all-day box one flat
/// colour; stripes mean that an invitation is not settled.
class ZvDayOccurrenceView final : public View {
public:
    // Making and reusing

    explicit ZvDayOccurrenceView(const Rect& frame = {});
    ~ZvDayOccurrenceView() override;
    /// An idle box from the pool, or a new one.
    static Ref<ZvDayOccurrenceView> occurrenceViewWithFrame(const Rect& frame);
    /// Puts the box into the pool, if there is room: whoever goes on using it must give it a parent first.
    void removeFromSuperview() override;
    void prepareForReuse();
    Ref<ZvDayOccurrenceView> copy() const;

    static std::deque<Ref<ZvDayOccurrenceView>>& _viewCache();
    static void _clearViewCache() { _viewCache().clear(); }
    /// Forgets the colour-bar images.
    static void clearCaches();

    // The occurrence and its state

    const Ref<ZvEvent>& occurrence() const { return _occurrence; }
    /// Takes over the event's texts, colour and state, unless it is the very object that the box has.
    void setOccurrence(const Ref<ZvEvent>& occurrence);
    /// Whether the box stands for the same occurrence.
    bool showsOccurrence(const Ref<ZvEvent>& occurrence) const;
    Ref<ZvDayOccurrenceViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayOccurrenceViewDelegate> delegate) { _delegate = std::move(delegate); }

    const std::string& title() const { return _content->title(); }
    void setTitle(const std::string& title) { _content->setTitle(title); }
    const std::string& location() const { return _content->location(); }
    void setLocation(const std::string& location) { _content->setLocation(location); }
    /// Nothing only until one is set; setting nothing makes it white.
    const std::optional<Color>& color() const { return _color; }
    void setColor(const std::optional<Color>& color);

    bool isAllDay() const { return _content->isAllDay(); }
    void setAllDay(bool allDay) { _content->setAllDay(allDay); }
    bool isTentative() const { return _content->isTentative(); }
    void setTentative(bool tentative);
    bool isDeclined() const { return _content->isDeclined(); }
    void setDeclined(bool declined);
    bool needsReply() const { return _content->needsReply(); }
    void setNeedsReply(bool needsReply);
    bool isCancelled() const { return _content->isCancelled(); }
    void setCancelled(bool cancelled);
    bool isBirthday() const { return _content->isBirthday(); }
    void setBirthday(bool birthday) { _content->setBirthday(birthday); }
    bool isFacebook() const { return _content->isFacebook(); }
    void setFacebook(bool facebook) { _content->setFacebook(facebook); }
    bool hasIcon() const { return isBirthday() || isFacebook(); }

    bool selected() const { return _content->selected(); }
    void setSelected(bool selected);
    /// Called whenever the box stops being selected.
    const std::function<void()>& endSelectionStateCallback() const { return _endSelectionStateCallback; }
    void setEndSelectionStateCallback(std::function<void()> callback)
    {
        _endSelectionStateCallback = std::move(callback);
    }
    bool dimmed() const { return _dimmed; }
    void setDimmed(bool dimmed);
    bool dragging() const { return _dragging; }
    void setDragging(bool dragging) { _dragging = dragging; }

    // Look

    bool allDayDrawingStyle() const { return _content->isAllDayDrawingStyle(); }
    void setAllDayDrawingStyle(bool allDay) { setAllDayDrawingStyleAnimated(allDay, false); }
    void setAllDayDrawingStyleAnimated(bool allDay, bool animated);
    bool usesSmallText() const { return _content->usesSmallText(); }
    void setUsesSmallText(bool small) { _content->setUsesSmallText(small); }
    bool hideText() const { return _content->hideText(); }
    void setHideText(bool hide) { _content->setHideText(hide); }
    void setHideColorBar(bool hide);
    OccurrenceBackgroundStyle occurrenceBackgroundStyle() const { return _content->occurrenceBackgroundStyle(); }
    void setOccurrenceBackgroundStyle(OccurrenceBackgroundStyle style);
    void setTitleTextColor(const std::optional<Color>& color) { _content->setTitleTextColor(color); }
    void setSecondaryTextColor(const std::optional<Color>& color) { _content->setSecondaryTextColor(color); }
    void setTextBackgroundColor(const std::optional<Color>& color) { _content->setTextBackgroundColor(color); }
    const Ref<ZvDayOccurrenceContentView>& contentView() const { return _content; }

    // Measures

    static constexpr EdgeInsets defaultMargin() { return {1, 0, 1, 1}; }
    static constexpr EdgeInsets defaultPadding() { return {0, 3, 0, 2}; }
    static constexpr float bottomShadowMargin() { return 0; }
    static constexpr float barToBarGapWidth() { return 2; }
    static float colorBarImageSideLength();
    /// How far a box is indented over one that is still running.
    static float barToBarHorizontalDistanceIncludingBarWidth()
    {
        return barToBarGapWidth() + colorBarImageSideLength();
    }
    static float minimumHeightForOrientation(InterfaceOrientation orientation);
    static float minimumHeightForOrientationIsAllDay(InterfaceOrientation orientation, bool allDay);
    /// The part of a box that may stretch, in unit coordinates.
    static Rect contentStretchRectForFrame(const Rect& frame);

    /// Around the colour bar and the ground.
    EdgeInsets margin() const { return _margin; }
    void setMargin(const EdgeInsets& margin);
    /// Around the text, inside the margin.
    EdgeInsets padding() const { return _padding; }
    void setPadding(const EdgeInsets& padding);
    /// Cuts the text off. The first cut holds until the box's size changes.
    void setVisibleHeight(float height);
    bool visibleHeightLocked() const { return _visibleHeight != kUnlimited; }
    /// Not positive for no cap.
    float cappedColorBarHeight() const { return _cappedColorBarHeight; }
    void setCappedColorBarHeight(float height) { _cappedColorBarHeight = height; }

    /// The width at which all of the text fits on one line.
    float unconstrainedWidth() const;
    float viewMaxNaturalTextHeight() const;
    float enoughHeightForOneLine() const;
    bool colorBarExtendsPastOrEqualToNaturalTextHeight() const;

    // Dragging

    /// An all-day box never shows them.
    bool drawsResizeHandles() const { return _startResizeHandle != nullptr; }
    void setDrawsResizeHandles(bool draws);
    /// The start handle and the end handle, or none.
    std::vector<Ref<ZvDayOccurrenceResizeHandleView>> arrayOfResizeHandles() const;
    void bringResizeHandlesToFront();
    DragType dragTypeFromPoint(Point point) const;
    /// Does nothing, and does not call `completion`, when the box has that frame already.
    void animateToFrameIsAllDayBeginFromCurrentStateWhenFinished(const Rect& frame, bool allDay, bool fromCurrentState,
                                                                 std::function<void()> completion = nullptr);

    // For hosts that scroll boxes sideways and keep their text in sight

    /// The text always fades, whatever `animate` says.
    void setHideTextAnimate(bool hide, bool animate);
    /// Moves the text to begin at about `x`, unless less than `minimumWidth` of the box would be left for it.
    void fadeInContentViewAtLeftScreenEdgeMinWidthAnimated(float x, float leftScreenEdge, float minimumWidth,
                                                           bool animated);
    /// Answers whether an animation was begun.
    bool resetContentViewToOriginalState(bool animated);

    // Colours

    /// Null for a background style that has no images.
    static Ref<Image> _cachedImageForCalendarColorSelectedDeclinedCancelledTentativeNeedsReplyDayViewBackgroundStyle(
        const Color& color, bool selected, bool declined, bool cancelled, bool tentative, bool needsReply,
        OccurrenceBackgroundStyle style);
    static Ref<Image> _imageForBarColorBackgroundColor(const Color& bar, const Color& background);
    static Ref<Image> _imageForBarColorBackgroundColorStripeColorStripedImageAlpha(const Color& bar,
                                                                                   const Color& background,
                                                                                   const std::optional<Color>& stripe,
                                                                                   float alpha);
    /// At `alpha` over white, the result looks like `percentage` of the colour.
    static Color _colorLightenedToPercentageWithFinalAlpha(const Color& color, float percentage, float alpha);
    static Color _lightColorForColorOpaque(const Color& color, bool opaque);
    static Color _lightStripeColorForColor(const Color& color);

    void setFrame(const Rect& frame) override;
    void setHidden(bool hidden) override;
    void layoutSubviews() override;
    void didMoveToSuperview() override;
    bool pointInsideWithEvent(Point point, const TouchEvent& event) const override;
    void touchesBeganWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesMovedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    std::string description() const override;

private:
    void boundsDidChange(const Rect& oldBounds) override;
    void _invalidateColorBar();
    void _invalidateContentBounds();
    void _applyDrawingStyle(bool allDay);
    float _verticalContentInset() const;
    Rect _frameMutatedForProximityToHourLine(const Rect& frame) const;
    Rect _computeContentRect() const;

    Color _backgroundColor() const;
    Color _allDayBackgroundColor() const;
    void _updateBackgroundColor();

    Ref<ZvDayOccurrenceResizeHandleView> _newResizeHandleView();
    void _updateResizeHandleLocations();
    static float _fadedInContentViewHorizontalAdjustment();
    void _resetContentViewPosition();

    Ref<ZvEvent> _occurrence;
    Weak<ZvDayOccurrenceViewDelegate> _delegate;
    std::function<void()> _endSelectionStateCallback;
    std::optional<Color> _color;

    /// Null in the all-day style.
    Ref<ImageView> _colorBar;
    const Ref<ZvDayOccurrenceContentView> _content;
    Ref<ZvDayOccurrenceResizeHandleView> _startResizeHandle;
    Ref<ZvDayOccurrenceResizeHandleView> _endResizeHandle;

    EdgeInsets _margin = defaultMargin();
    EdgeInsets _padding = defaultPadding();
    float _visibleHeight = kUnlimited;
    float _cappedColorBarHeight = -1;
    /// Where the text began before a host shifted it.
    std::optional<float> _originalXBeforeOffset;
    bool _startsOnTheHour = true;
    bool _needsContentCalc = true;
    bool _needsColorBarUpdate = true;
    bool _touchKeptInsideOccurrence = false;
    bool _dimmed = false;
    bool _dragging = false;
    bool _hideColorBar = false;
};

} // namespace vesprane
