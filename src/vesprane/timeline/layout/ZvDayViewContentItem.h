#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "vesprane/core/Prelude.h"

#include <vector>

namespace vesprane {

class ZvDayOccurrenceView;

/// One occurrence on one displayed day, with its box. Items are equal when they stand for the same occurrence.
class ZvDayViewContentItem final : public Object {
public:
    explicit ZvDayViewContentItem(std::size_t eventIndex) : _eventIndex(eventIndex) {}

    /// The occurrence's place among those shown, in the order of their starts.
    std::size_t eventIndex() const { return _eventIndex; }
    const Ref<ZvDayOccurrenceView>& view() const { return _view; }
    void setView(const Ref<ZvDayOccurrenceView>& view) { _view = view; }

    /// The occurrence's own start and end, which may lie on other days.
    const ZvCalendarDate& startDate() const { return _startDate; }
    void setStartDate(const ZvCalendarDate& date) { _startDate = date; }
    const ZvCalendarDate& endDate() const { return _endDate; }
    void setEndDate(const ZvCalendarDate& date) { _endDate = date; }

    /// For hosts that pin boxes to an edge; the layout takes no notice.
    bool isPinned() const { return _pinned; }
    void setPinned(bool pinned) { _pinned = pinned; }
    Rect unPinnedViewFrame() const { return _unPinnedViewFrame; }
    void setUnPinnedViewFrame(const Rect& frame) { _unPinnedViewFrame = frame; }

    bool isEqual(const Ref<ZvDayViewContentItem>& other) const { return other && *this == *other; }
    bool operator==(const ZvDayViewContentItem& other) const { return _eventIndex == other._eventIndex; }
    std::string description() const override;

private:
    const std::size_t _eventIndex;
    Ref<ZvDayOccurrenceView> _view;
    ZvCalendarDate _startDate;
    ZvCalendarDate _endDate;
    bool _pinned = false;
    Rect _unPinnedViewFrame = Rect::null();
};

using ContentItems = std::vector<Ref<ZvDayViewContentItem>>;

} // namespace vesprane
