#pragma once

#include "platform/services/contacts/screens/ContactCardViewController.h"

namespace services {

class UnknownPersonViewController;

/// Hears what becomes of an unknown person's card.
class UnknownPersonViewControllerDelegate {
public:
    /// With the new contact, or with nothing when the user has thought better of adding one.
    virtual void unknownPersonViewControllerDidResolveToPerson(const Ref<UnknownPersonViewController>& card,
                                                               const std::optional<Contact>& person) = 0;
    virtual bool unknownPersonViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
        const Ref<UnknownPersonViewController>&, const Contact&, ContactProperty, std::int32_t /*identifier*/)
    {
        return true;
    }

protected:
    ~UnknownPersonViewControllerDelegate() = default;
};

/// The card of someone who is not among the contacts. Library 0 offers it as "UnknownPersonViewController".
class UnknownPersonViewController : public ContactCardViewController {
public:
    void setUnknownPersonViewDelegate(Weak<UnknownPersonViewControllerDelegate> delegate)
    {
        _delegate = std::move(delegate);
    }
    /// Shown in place of the record's name.
    const std::string& alternateName() const { return _alternateName; }
    void setAlternateName(std::string name);
    void setAllowsAddingToContacts(bool allows);
    /// Shows someone of whom only the address is known.
    void setDisplayedEmailAddress(const std::string& address);

private:
    std::string displayedName(const Contact& person) const override;
    std::vector<Command> commands() override;
    bool shouldPerformDefaultAction(const Contact& person, ContactProperty property, std::int32_t identifier) override;
    void _add();

    Weak<UnknownPersonViewControllerDelegate> _delegate;
    std::string _alternateName;
    bool _allowsAdding = false;
};

} // namespace services
