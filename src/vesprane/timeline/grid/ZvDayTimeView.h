#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/InterfaceOrientation.h"
#include "vesprane/timeline/grid/ZvCurrentTimeMarkerView.h"

namespace vesprane {

class ZvDayTimeContentView;

/// A run of hours of the day.
struct HourRange {
    int location = 0;
    int length = 0;

    bool contains(int hour) const { return hour >= location && hour < location + length; }
    bool operator==(const HourRange&) const = default;
};

/// Tells the gutter which of its labels would collide with the current time.
class ZvDayTimeViewDelegate {
public:
    /// The null rectangle when the current time is not shown.
    virtual Rect currentTimeRectInView(const Ref<View>& view) = 0;

protected:
    ~ZvDayTimeViewDelegate() = default;
};

/// The gutter with the hour labels, and the keeper of the measures that the whole timeline shares.
class ZvDayTimeView final : public View, public ZvCurrentTimeMarkerViewUpdating {
public:
    static constexpr double kNoHighlightedHour = -1;

    // The measures, by device kind and orientation. Any orientation that is not portrait counts as landscape.
    static float hourHeightForOrientation(InterfaceOrientation orientation);
    static float hourSizeForOrientation(InterfaceOrientation orientation);
    static float designatorSizeForOrientation(InterfaceOrientation orientation);
    static float timeInsetForOrientation(InterfaceOrientation orientation);
    static float timeVerticalInsetForOrientation(InterfaceOrientation orientation);
    static float timeWidthForOrientation(InterfaceOrientation orientation);
    static float defaultHeightForOrientation(InterfaceOrientation orientation);
    /// Above hour 0 and below hour 24.
    static float verticalPadding();
    static void setVerticalPadding(float padding);

    /// Set the orientation before showing it.
    explicit ZvDayTimeView(const Rect& frame);

    Ref<ZvDayTimeViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayTimeViewDelegate> delegate) { _delegate = std::move(delegate); }

    void setOrientation(InterfaceOrientation orientation);
    float hourHeight() const { return hourHeightForOrientation(_orientation); }
    float timeWidth() const { return timeWidthForOrientation(_orientation); }
    float hoursToPad() const { return _hoursToPad; }
    void setHoursToPad(float hours) { _hoursToPad = hours; }
    float topPadding() const { return verticalPadding() + _hoursToPad * hourHeight(); }
    float defaultHeight() const;

    /// A whole hour shows in bold; a later quarter shows its minutes below the hour.
    double highlightedHour() const { return _highlightedHour; }
    void setHighlightedHour(double hour);
    HourRange hoursToRender() const { return _hoursToRender; }
    void setHoursToRender(HourRange hours);
    Color timeColor() const;
    void setTimeColor(const Color& color);
    bool usesLightText() const { return _useLightText; }
    void setUsesLightText(bool light);
    bool showsLeftBorder() const { return _leftBorder; }
    void setShowsLeftBorder(bool shows);
    bool showsRightBorder() const { return _rightBorder; }
    void setShowsRightBorder(bool shows);

    /// The gutter's own marker shows the time only together with its extension, a line towards the day.
    bool showsTimeMarker() const { return _timeMarker != nullptr; }
    void setShowsTimeMarker(bool shows);
    bool showsTimeMarkerExtension() const { return _timeMarkerExtension != nullptr; }
    void setShowsTimeMarkerExtension(bool shows);
    const Ref<ZvCurrentTimeMarkerView>& timeMarker() const { return _timeMarker; }
    void updateMarkerPosition() override;

    Size sizeThatFits(Size size) const override;
    void setFrame(const Rect& frame) override;
    void setOpaque(bool opaque) override;
    void setNeedsDisplay() override;

    /// Draws a part of one of the two halves; `hours` includes its end.
    void drawRectForContentViewWithHourRange(Context& context, const Rect& rect, const Ref<View>& contentView,
                                             HourRange hours) const;

private:
    class LabelPainter;

    static float _hourWidthForOrientation(InterfaceOrientation orientation);
    static float _calculateWidthForOrientation(InterfaceOrientation orientation);
    static void _invalidateWidth();

    void _placeHalves();
    void _redrawBandOfHour(double hour);
    float _positionOfSecond(int second) const;
    void _localeChanged();

    Ref<ZvDayTimeContentView> _topContentView;
    Ref<ZvDayTimeContentView> _bottomContentView;
    Ref<ZvCurrentTimeMarkerView> _timeMarker;
    Ref<View> _timeMarkerExtension;
    Weak<ZvDayTimeViewDelegate> _delegate;

    InterfaceOrientation _orientation = InterfaceOrientation::Unknown;
    double _highlightedHour = kNoHighlightedHour;
    HourRange _hoursToRender{0, 25};
    float _hoursToPad = 0;
    std::optional<Color> _timeColor;
    bool _useLightText;
    bool _leftBorder = false;
    bool _rightBorder = false;
    Subscription _localeObservation;
};

/// Half of the gutter, which lets its owner draw its hours. Each half is redrawn on its own.
class ZvDayTimeContentView final : public View {
public:
    ZvDayTimeContentView(Weak<ZvDayTimeView> gutter, HourRange hours) : _gutter(std::move(gutter)), _hourRange(hours) {}

    HourRange hourRange() const { return _hourRange; }
    void setHourRange(HourRange hours) { _hourRange = hours; }

private:
    void drawRect(Context& context, const Rect& rect) override;

    Weak<ZvDayTimeView> _gutter;
    HourRange _hourRange;
};

} // namespace vesprane
