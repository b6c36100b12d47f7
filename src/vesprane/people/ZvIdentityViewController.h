#pragma once

#include "platform/services/contacts/screens/PersonViewController.h"
#include "platform/tallix/objects/ZvIdentityProtocol.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"

namespace vesprane {

/// Shows a participant or a sharee as his or her card from the contacts.
class ZvIdentityViewController final : public ViewController,
                                       public PersonViewControllerDelegate,
                                       public ZvEditItemViewControllerProtocol {
public:
    /// For someone who is not among the contacts this is a `ZvUnknownIdentityViewController`.
    static Ref<ViewController> createWithIdentity(const Ref<ZvIdentityProtocol>& identity);

    /// Shows nobody yet.
    ZvIdentityViewController();

    void setIdentity(const Ref<ZvIdentityProtocol>& identity);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(const Ref<PersonViewController>&,
                                                                                   const Contact&, ContactProperty,
                                                                                   std::int32_t) override
    {
        return true;
    }

private:
    Ref<ZvIdentityProtocol> _identity;
    Ref<PersonViewController> _personViewController;
};

} // namespace vesprane
