#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace toolkit {
class ViewController;
}

namespace vesprane {

class ZvEventDetailAttendeesListView;

/// The people who are invited, by their answers where those may be shown.
class ZvEventDetailAttendeesCell final : public ZvEventDetailCell {
public:
    ZvEventDetailAttendeesCell(const Ref<ZvEvent>& event, bool editable);

    /// Rooms and other resources are left out.
    void setAttendees(const std::vector<Ref<ZvParticipant>>& attendees);
    /// A new screen that lists the attendees.
    Ref<ViewController> viewControllerForCell() const;

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    Ref<ZvEventDetailAttendeesListView> _listView;
};

} // namespace vesprane
