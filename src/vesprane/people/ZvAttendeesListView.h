#pragma once

#include "platform/tallix/Types.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Hears which attendee was tapped.
class ZvAttendeesListViewDelegate {
public:
    virtual void attendeeSelected(const Ref<ZvParticipant>& attendee) = 0;

protected:
    ~ZvAttendeesListViewDelegate() = default;
};

/// The people invited to an event, with their answers where the user may see them. It follows the event.
class ZvAttendeesListView final : public TableView, public TableViewDataSource, public TableViewDelegate {
public:
    ZvAttendeesListView(const Rect& frame, const Ref<ZvEvent>& event);

    void setAttendeeDelegate(Weak<ZvAttendeesListViewDelegate> delegate) { _attendeeDelegate = std::move(delegate); }
    void loadAttendees();

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    void didConstruct() override;
    void eventModified() { loadAttendees(); }

    const Ref<ZvEvent> _event;
    std::vector<Ref<ZvParticipant>> _attendees;
    Weak<ZvAttendeesListViewDelegate> _attendeeDelegate;
    bool _shouldShowStatusImages = false;
    Subscription _eventObservation;
};

} // namespace vesprane
