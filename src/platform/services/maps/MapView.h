#pragma once

#include "platform/services/maps/MapGeometry.h"
#include "platform/toolkit/views/View.h"

#include <vector>

namespace toolkit {
class Label;
}

namespace services {

/// A place marked on a map, with its name.
class PointAnnotation final : public Object {
public:
    explicit PointAnnotation(GeoLocation coordinate = {}, std::string title = {})
        : _coordinate(coordinate), _title(std::move(title))
    {
    }

    const GeoLocation& coordinate() const { return _coordinate; }
    void setCoordinate(const GeoLocation& coordinate) { _coordinate = coordinate; }
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

private:
    GeoLocation _coordinate;
    std::string _title;
};

/// A map of one area with its marked places, their names and a scale. This one draws the map as a plain graticule of
/// meridians and parallels. `OptionalLibrary::Maps` offers it under `kMapViewClass`, made with its frame; a host
/// with real tiles offers its own subclass there, which draws them in `drawMapRect`.
class MapView : public View {
public:
    explicit MapView(const Rect& frame = {});

    /// Annotations are drawn as they were when added.
    void addAnnotation(const Ref<PointAnnotation>& annotation);
    const std::vector<Ref<PointAnnotation>>& annotations() const { return _annotations; }

    /// What was asked for; the view shows more of the map where its proportions differ.
    const MapRect& visibleMapRect() const { return _visibleMapRect; }
    void setVisibleMapRect(const MapRect& rect);
    /// All that the view shows: the visible map rectangle widened about its middle to the view's proportions.
    MapRect shownMapRect() const;
    Point pointForMapPoint(MapPoint point) const;

    /// The distance on the scale, in metres, and its length in points.
    std::pair<double, float> scaleBar() const;

    void layoutSubviews() override;
    void drawRect(Context& context, const Rect& rect) override;

protected:
    /// Draws the map under the annotations: the part `mapRect` into the view's bounds.
    virtual void drawMapRect(Context& context, const MapRect& mapRect);

private:
    void _drawGraticule(Context& context, const MapRect& mapRect);
    void _drawScale(Context& context);

    std::vector<Ref<PointAnnotation>> _annotations;
    std::vector<Ref<Label>> _titleLabels;
    Ref<Label> _scaleLabel;
    MapRect _visibleMapRect{{0, 0}, {kMapWorldWidth, kMapWorldWidth}};
};

inline constexpr const char* kMapViewClass = "MapView";

} // namespace services
