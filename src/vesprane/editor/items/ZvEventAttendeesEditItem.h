#pragma once

#include "vesprane/editor/ZvEventEditItem.h"

namespace vesprane {

/// The row that counts an event's invitees and opens the page on which they are chosen.
class ZvEventAttendeesEditItem final : public ZvEventEditItem {
public:
    /// The attendees without the user's own entry as the organizer, unless the calendar belongs to someone else.
    std::vector<Ref<ZvParticipant>> attendeesWithoutSelfOrganizer() const;

    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    Ref<ZvParticipant> _selfOrganizer() const;
    bool _isInCalendarOfAnother() const;
    std::vector<Ref<ZvParticipant>> _withOrganizer(std::vector<Ref<ZvParticipant>> attendees) const;

    std::string _searchAccountID;
};

} // namespace vesprane
