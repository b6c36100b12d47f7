#pragma once

#include "platform/services/contacts/screens/ContactCardViewController.h"

namespace services {

class PersonViewController;

/// Hears of taps on the entries of a contact's card.
class PersonViewControllerDelegate {
public:
    virtual bool personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
        const Ref<PersonViewController>& card, const Contact& person, ContactProperty property,
        std::int32_t identifier) = 0;

protected:
    ~PersonViewControllerDelegate() = default;
};

/// The card of a contact. Library 0 offers it as "PersonViewController".
class PersonViewController : public ContactCardViewController {
public:
    void setPersonViewDelegate(Weak<PersonViewControllerDelegate> delegate) { _delegate = std::move(delegate); }
    void setAllowsEditing(bool allows);

private:
    std::vector<Command> commands() override;
    bool shouldPerformDefaultAction(const Contact& person, ContactProperty property, std::int32_t identifier) override;
    void _edit();

    Weak<PersonViewControllerDelegate> _delegate;
    bool _allowsEditing = false;
};

} // namespace services
