#pragma once

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Whatever shows the current time and has to move it along.
class ZvCurrentTimeMarkerViewUpdating {
public:
    virtual void updateMarkerPosition() = 0;

protected:
    ~ZvCurrentTimeMarkerViewUpdating() = default;
};

/// The current time as a short label, followed by a line. At first it shows neither.
class ZvCurrentTimeMarkerView final : public View {
public:
    explicit ZvCurrentTimeMarkerView(const Rect& frame);

    /// A marker for an owner of that width, ready to be placed and faded in.
    static Ref<ZvCurrentTimeMarkerView> createTransparent(float width);
    /// Fades a marker and what goes with it in, or out. One that has faded out leaves its superview.
    static void fade(bool in, const Ref<View>& marker, const Ref<View>& companion, bool removesCompanion = false);
    /// The grid second that the clock shows now.
    static int currentSecond();

    bool showsThumb() const { return _showsThumb; }
    void setShowsThumb(bool shows);
    bool showsLine() const { return _showsLine; }
    void setShowsLine(bool shows);
    const Ref<Label>& currentTimeLabel() const { return _currentTimeLabel; }
    void setCurrentTimeLabel(const Ref<Label>& label);

    void updateTime();
    /// Ends the label at `labelEnd` less a gap, runs the line up to `right` and centres both on `y`. A label that is
    /// wider than the gutter shrinks.
    void place(float labelEnd, float right, float y, float gutterWidth);

    /// The label and the gap after it.
    float markerWidth() const;
    float markerMidHeight() const;
    /// The label's frame in the marker's superview.
    Rect currentTimeFrame() const;

private:
    void drawRect(Context& context, const Rect& rect) override;
    void _fitLabel();
    Rect _lineFrame() const;

    Ref<Label> _currentTimeLabel;
    float _widestLabel = kUnlimited;
    bool _showsThumb = false;
    bool _showsLine = false;
};

} // namespace vesprane
