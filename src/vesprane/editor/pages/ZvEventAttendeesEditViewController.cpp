/*
 * Translates between the event's participants and the recipients that the picker's address field
 * works with. setAttendees turns each participant into a recipient and sets aside those that the
 * field cannot show; attendees() turns the recipients back and puts the others in again near their
 * old places. A recipient that came from a participant carries it along, which is how the two
 * directions, and the check for mistyped addresses, tell given invitees from typed ones. Before
 * the page ends, prepareValueForCommitAllowingAlert either holds it open for a bad address or
 * drops the bad ones.
 */
#include "vesprane/editor/pages/ZvEventAttendeesEditViewController.h"

#include "platform/services/composer/CalendarComposeRecipient.h"
#include "platform/services/composer/EmailAddresses.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "vesprane/core/CalendarMessageVwProxy.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/people/ZvEventAttendeePicker.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {

namespace {

using Recipient = Ref<CalendarComposeRecipient>;

// Null means that the attendee cannot be shown: there is no recipient factory, or there is neither
// an e-mail address nor a URL. An e-mail address is preferred when both exist. setAttendees keeps
// the nulls aside, so even without a factory no attendee is lost.
Recipient recipientFor(const Ref<ZvParticipant>& attendee)
{
    const auto makeRecipient =
        CalendarMessageVwProxy::CalendarComposeRecipientClass<CalendarComposeRecipient, ContactProperty, std::string>();
    const bool hasEmail = !attendee->emailAddress().empty();
    if (!makeRecipient || (!hasEmail && !attendee->URL()))
        return nullptr;

    const auto recipient = hasEmail ? makeRecipient(ContactProperty::EmailAddress, attendee->emailAddress())
                                    : makeRecipient(ContactProperty::ExternalIdentifier, attendee->address());
    // An atom without a name shows the address.
    recipient->setAttendeeName(MeaningfulNameForIdentity(*attendee));
    // This link lets attendeeFor return the very same object, with all it holds, and exempts the
    // address from isMistyped.
    recipient->setParticipant(attendee);
    return recipient;
}

// The reverse of recipientFor. Only a recipient without a participant, such as a typed one,
// becomes a new attendee; a property other than the two handled here gives null, and attendees()
// leaves it out.
Ref<ZvParticipant> attendeeFor(const Recipient& recipient)
{
    if (auto known = as<ZvParticipant>(recipient->participant()))
        return known;
    if (recipient->property() == ContactProperty::EmailAddress)
        return ZvAttendee::attendeeWithNameEmailAddressAddress(recipient->displayString(), recipient->address(), "");
    if (recipient->property() == ContactProperty::ExternalIdentifier)
        return ZvAttendee::attendeeWithNameEmailAddressAddress(recipient->displayString(), "", recipient->address());
    return nullptr;
}

/// An address that came with the event is not the user's to correct, and must not stand in the way of other changes.
bool isMistyped(const Recipient& recipient)
{
    return !recipient->participant() && recipient->property() == ContactProperty::EmailAddress &&
           !isLegalEmailAddress(recipient->address(), true);
}

void showInvalidAddressAlert(const std::string& message)
{
    const auto alert = make<AlertView>(localized("INVALID_ATTENDEE_ADDRESS_ALERT_TITLE", kEventEditingTable), message,
                                       nullptr, localized("OK", kEventEditingTable));
    alert->setTintColor(CalendarAppTintColor());
    alert->show();
}

} // namespace

ZvEventAttendeesEditViewController::ZvEventAttendeesEditViewController(const Rect& frame)
    : ZvEditItemViewController(frame), _picker(make<ZvEventAttendeePicker>(frame))
{
    setTitle(localized("ADD_INVITEES_NAV_TITLE", kEventEditingTable));
    // The picker is a child from the start, but its view is not asked for until viewDidLoad.
    addChildViewController(_picker);
}

void ZvEventAttendeesEditViewController::viewDidLoad()
{
    ZvEditItemViewController::viewDidLoad();
    _picker->view()->setFrame(view()->bounds());
    _picker->view()->setAutoresizingMask(Autoresizing::FlexibleSize);
    view()->addSubview(_picker->view());
    if (const auto owner = editDelegate())
        owner->editItemViewControllerWantsKeyboardPinned(true);
}

void ZvEventAttendeesEditViewController::setSearchAccountID(std::string account)
{
    _picker->setSearchAccountID(std::move(account));
}

void ZvEventAttendeesEditViewController::setAttendees(const std::vector<Ref<ZvParticipant>>& attendees)
{
    ComposeRecipients recipients;
    // Places from an earlier list would otherwise put old attendees into the new one.
    _unshownAttendees.clear();
    for (std::size_t place = 0; place < attendees.size(); ++place) {
        const Recipient recipient = recipientFor(attendees[place]);
        // The field shows each address once.
        const auto isTwin = [&](const Recipient& other) { return other->hasSameAddress(*recipient); };
        if (recipient && std::ranges::none_of(recipients, isTwin))
            recipients.push_back(recipient);
        else
            _unshownAttendees[place] = attendees[place];
    }
    _picker->setRecipients(std::move(recipients));
}

// The map runs in ascending order of place, so each insertion finds the earlier ones already made.
// Given A, X, B with X unshown at place 1, the field holds A, B and the result is A, X, B. If the
// user removes A, X goes in at 1 after B; if both are removed, min(1, 0) puts it at 0.
std::vector<Ref<ZvParticipant>> ZvEventAttendeesEditViewController::attendees() const
{
    std::vector<Ref<ZvParticipant>> attendees;
    for (const Recipient& recipient : _picker->recipients()) {
        if (auto attendee = attendeeFor(recipient))
            attendees.push_back(std::move(attendee));
    }
    for (const auto& [place, attendee] : _unshownAttendees)
        attendees.insert(attendees.begin() + static_cast<std::ptrdiff_t>(std::min(place, attendees.size())), attendee);
    return attendees;
}

bool ZvEventAttendeesEditViewController::prepareValueForCommitAllowingAlert(bool allowsAlert)
{
    // Text still being typed has to become a recipient first, or it would be neither checked nor
    // kept.
    _picker->commitRemainingText();
    // A copy: the field keeps its content until setRecipients below.
    ComposeRecipients recipients = _picker->recipients();
    const auto mistyped = std::ranges::find_if(recipients, isMistyped);
    if (mistyped == recipients.end())
        return true;
    // With an alert allowed, only the first bad address is named and the page stays open; the next
    // attempt finds the next one.
    if (allowsAlert) {
        showInvalidAddressAlert(localized("INVALID_ATTENDEE_ADDRESS_ALERT_BODY_FORMAT", kEventEditingTable,
                                          addressWithoutComment((*mistyped)->address())));
        return false;
    }

    // The page ends now whatever it holds: the good addresses are kept. Who went back to the form hears which ones
    // were not; a save that the host forces may close the form too, and the alert would then speak of what is gone.
    std::string message;
    // The message is put together before the erasure, while the bad recipients are still in the
    // list. Two bad addresses among three give two lines with one line break between them.
    for (const Recipient& recipient : recipients) {
        if (!isMistyped(recipient))
            continue;
        if (!message.empty())
            message += '\n';
        message += localized("INVALID_ATTENDEE_ADDRESS_NOT_INVITED_ALERT_BODY_FORMAT", kEventEditingTable,
                             addressWithoutComment(recipient->address()));
    }
    std::erase_if(recipients, isMistyped);
    // Afterwards attendees() reads only the good recipients from the picker. The unshown attendees
    // are not touched by this.
    _picker->setRecipients(std::move(recipients));
    if (isLeftByGoingBack())
        showInvalidAddressAlert(message);
    return true;
}

} // namespace vesprane
