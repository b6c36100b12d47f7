#pragma once

#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// All the people who are invited, in one row that opens their list.
class ZvEventAttendeesDetailItem final : public SingleRowDetailItem {
public:
    /// The item shows only when there are any.
    const std::vector<Ref<ZvParticipant>>& attendees() const { return _attendees; }
    void setAttendees(std::vector<Ref<ZvParticipant>> attendees) { _attendees = std::move(attendees); }

    bool configureWithCalendarPreview(const Ref<ZvCalendar>&, bool) override { return !_attendees.empty(); }
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;

private:
    Ref<TableViewCell> makeCell() override;

    std::vector<Ref<ZvParticipant>> _attendees;
};

} // namespace vesprane
