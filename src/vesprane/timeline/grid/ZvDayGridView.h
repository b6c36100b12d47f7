#pragma once

#include "platform/toolkit/views/InterfaceOrientation.h"
#include "vesprane/timeline/grid/ZvCurrentTimeMarkerView.h"

namespace vesprane {

/// The hour lines behind one or several day columns, with the current-time line. It maps the seconds of a day to y.
class ZvDayGridView final : public View, public ZvCurrentTimeMarkerViewUpdating {
public:
    explicit ZvDayGridView(const Rect& frame, const Color& backgroundColor = Color::white(), bool opaque = true,
                           unsigned numberOfDaysToDisplay = 1);

    // Measures

    void setOrientation(InterfaceOrientation orientation);
    float hourHeight() const { return _hourHeight; }
    float timeInset() const;
    /// The grid has no gutter of its own.
    float timeWidth() const { return 0; }
    float hoursToPadTop() const { return _hoursToPadTop; }
    void setHoursToPadTop(float hours) { _hoursToPadTop = hours; }
    float hoursToPadBottom() const { return _hoursToPadBottom; }
    void setHoursToPadBottom(float hours) { _hoursToPadBottom = hours; }
    float topPadding() const;
    float bottomPadding() const;
    /// With 0 the columns share the grid's width.
    float fixedDayWidth() const { return _fixedDayWidth; }
    void setFixedDayWidth(float width);
    float widthForOccurrences() const;
    Size sizeThatFits(Size size) const override;

    /// Neither is limited to the day, except that nothing above hour 0 is before second 0.
    float positionOfSecond(int second) const;
    int secondAtPosition(float y) const;
    /// The y and height of a box; the layout gives it its x and width.
    Rect rectForStartSecondsEndSeconds(int start, int end) const;

    // Look

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    Color lineColor() const;
    /// Nothing is the device's default.
    void setLineColor(const std::optional<Color>& color);
    /// Darker lines, for a grid over a picture.
    bool usesVibrantGridDrawing() const { return _usesVibrantGridDrawing; }
    void setUsesVibrantGridDrawing(bool vibrant);
    bool showsLeftBorder() const { return _leftBorderView != nullptr; }
    void setShowsLeftBorder(bool shows) { _showBorder(_leftBorderView, shows); }
    bool showsRightBorder() const { return _rightBorderView != nullptr; }
    void setShowsRightBorder(bool shows) { _showBorder(_rightBorderView, shows); }
    bool rightBorderInsetsOccurrences() const { return _rightBorderInsetsOccurrences; }
    void setRightBorderInsetsOccurrences(bool insets) { _rightBorderInsetsOccurrences = insets; }

    /// The hour patterns of all grids, by their look. Storing null forgets one.
    static Ref<Image> cachedBackgroundImageForKey(const std::string& key);
    static void cacheBackgroundImageForKey(const Ref<Image>& image, const std::string& key);

    // The current time

    bool showsTimeLine() const { return _showsTimeLine; }
    void setShowsTimeLine(bool shows);
    /// The marker's label hangs out to the left of the grid.
    bool showsTimeMarker() const { return _showsTimeMarker; }
    void setShowsTimeMarker(bool shows);
    const Ref<ZvCurrentTimeMarkerView>& timeMarker() const { return _timeMarker; }
    /// The column of the dot on the line, counted from 1; setting a lower number hides the dot.
    int timeMarkerDotDay() const { return _timeMarkerDotDay; }
    void setTimeMarkerDotDay(int day);
    float eventHorizontalInset() const { return _eventHorizontalInset; }
    void setEventHorizontalInset(float inset) { _eventHorizontalInset = inset; }
    static Ref<Image> timeDotImage();
    void updateMarkerPosition() override;

    void addSubview(const Ref<View>& view) override;
    /// Behind everything but the hour lines, whose ground may be opaque.
    void insertSubviewAboveHourLines(const Ref<View>& view);
    void layoutSubviews() override;

private:
    float _dayWidth() const;
    Ref<View> _addLine();
    void _showBorder(Ref<View>& border, bool shows);
    Ref<Image> _generateGridImage() const;
    void _layOutPatterns();
    void _showPattern(Ref<View>& pattern, const std::optional<Rect>& frame);
    void _updateTimeMarker();

    const Color _backgroundColor;
    const unsigned _daysToDisplay;
    InterfaceOrientation _orientation = InterfaceOrientation::Portrait;
    float _hourHeight;
    float _fixedDayWidth = 0;
    float _hoursToPadTop = 0;
    float _hoursToPadBottom = 0;
    std::optional<Color> _lineColor;
    bool _selected = false;
    bool _usesVibrantGridDrawing = false;
    bool _rightBorderInsetsOccurrences = true;

    Ref<View> _topPattern;
    Ref<View> _bottomPattern;
    Ref<View> _leftBorderView;
    Ref<View> _rightBorderView;
    std::vector<Ref<View>> _middleBorderViews;

    Ref<ZvCurrentTimeMarkerView> _timeMarker;
    Ref<View> _timeDot;
    bool _showsTimeLine = false;
    bool _showsTimeMarker = false;
    int _timeMarkerDotDay = 0;
    float _eventHorizontalInset = 0;
};

} // namespace vesprane
