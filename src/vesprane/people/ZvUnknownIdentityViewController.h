#pragma once

#include "platform/services/contacts/screens/UnknownPersonViewController.h"
#include "platform/tallix/objects/ZvIdentityProtocol.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Shows someone who is not among the contacts, and gives way to his or her card once there is one.
class ZvUnknownIdentityViewController final : public ViewController, public UnknownPersonViewControllerDelegate {
public:
    explicit ZvUnknownIdentityViewController(const Ref<ZvIdentityProtocol>& identity);

    void setIdentity(const Ref<ZvIdentityProtocol>& identity);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void unknownPersonViewControllerDidResolveToPerson(const Ref<UnknownPersonViewController>& card,
                                                       const std::optional<Contact>& person) override;

private:
    Ref<ZvIdentityProtocol> _identity;
    Ref<UnknownPersonViewController> _unknownPersonViewController;
};

} // namespace vesprane
