#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"
#include "vesprane/people/ZvAttendeesListView.h"

namespace vesprane {

/// The screen of an event's invitees, each of whom opens his or her card.
class ZvAttendeesListViewController final : public ViewController,
                                            public ZvAttendeesListViewDelegate,
                                            public ZvEditItemViewControllerProtocol {
public:
    explicit ZvAttendeesListViewController(const Ref<ZvEvent>& event);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void attendeeSelected(const Ref<ZvParticipant>& attendee) override;

private:
    const Ref<ZvEvent> _event;
    Ref<ZvAttendeesListView> _contentView;
};

} // namespace vesprane
