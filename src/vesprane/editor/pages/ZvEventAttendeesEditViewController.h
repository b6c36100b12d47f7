#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/editor/ZvEditItemViewController.h"

#include <map>

namespace vesprane {

class ZvEventAttendeePicker;

/// The page on which invitees are added and removed. It is valid while every typed address is an e-mail address.
class ZvEventAttendeesEditViewController final : public ZvEditItemViewController {
public:
    explicit ZvEventAttendeesEditViewController(const Rect& frame = {});

    /// Those that were given but cannot be shown, for want of an address, are still among them.
    std::vector<Ref<ZvParticipant>> attendees() const;
    void setAttendees(const std::vector<Ref<ZvParticipant>>& attendees);
    /// The account whose directory is searched besides the contacts.
    void setSearchAccountID(std::string account);

    void viewDidLoad() override;
    bool prepareValueForCommitAllowingAlert(bool allowsAlert) override;

private:
    const Ref<ZvEventAttendeePicker> _picker;
    /// By their places in the list that was given.
    std::map<std::size_t, Ref<ZvParticipant>> _unshownAttendees;
};

} // namespace vesprane
