#pragma once

#include "platform/services/maps/MapGeometry.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/Prelude.h"

#include <functional>

namespace vesprane {

/// The maps library's two functions, once a map screen has looked them up; empty before, or without the library.
std::function<MapPointForCoordinateFunction>& weakRzMapPointForCoordinate();
std::function<MapPointsPerMeterAtLatitudeFunction>& weakRzMapPointsPerMeterAtLatitude();

/// Shows one place that has a position on a map, with at least 300 metres around it on every side.
class ZvReminderLocationMapViewController final : public ViewController {
public:
    ZvReminderLocationMapViewController(const Rect& frame, const Ref<ZvStructuredLocation>& location);

    void loadView() override;

private:
    const Rect _mapViewFrame;
    const Ref<ZvStructuredLocation> _location;
};

} // namespace vesprane
