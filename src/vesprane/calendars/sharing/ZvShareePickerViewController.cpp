/*
 * Wraps the attendee picker in a screen with Cancel and Add buttons and translates between its
 * recipients and sharees. Both buttons end in _complete(), which leaves it to the delegate to read
 * sharees() and close the screen. The picker's questions about e-mail addresses are passed on to
 * the event store, which is also reached through the delegate.
 */
#include "vesprane/calendars/sharing/ZvShareePickerViewController.h"

#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvSharee.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/CalendarMessageVwProxy.h"
#include "vesprane/core/ScreenTint.h"

namespace vesprane {

namespace {

// Turns what was picked into a sharee, or gives null when the recipient is neither a sharee nor
// identified by an external identifier or an e-mail address.
Ref<ZvSharee> shareeFor(const CalendarComposeRecipient& recipient)
{
    // A recipient that already carries a sharee, as setSharees() attaches it, gives back that
    // object instead of a new one built from name and address.
    if (const auto sharee = as<ZvSharee>(recipient.participant()))
        return sharee;
    // For this kind address() holds the identifier, so it goes into the last argument and the
    // e-mail address stays empty.
    if (recipient.property() == ContactProperty::ExternalIdentifier)
        return ZvSharee::shareeWithNameEmailAddressExternalID(recipient.displayString(), {}, recipient.address());
    if (recipient.property() == ContactProperty::EmailAddress)
        return ZvSharee::shareeWithNameEmailAddressExternalID(recipient.displayString(), recipient.address(), {});
    return nullptr;
}

} // namespace

ZvShareePickerViewController::ZvShareePickerViewController(const Rect& frame)
    : _picker(make<ZvCalendarShareePicker>(frame))
{
    _picker->setEmailValidationDelegate(this);
    addChildViewController(_picker);

    setTitle(localized("ADD_PERSON", kGeneralTable));
    navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, &ZvShareePickerViewController::cancel)));
    navigationItem()->setRightBarButtonItem(make<BarButtonItem>(
        localized("ADD", kGeneralTable), BarButtonItemStyle::Done, weakly(this, &ZvShareePickerViewController::add)));
}

std::vector<Ref<ZvSharee>> ZvShareePickerViewController::sharees() const
{
    std::vector<Ref<ZvSharee>> sharees;
    for (const auto& recipient : _picker->recipients()) {
        // Recipients that cannot be turned into a sharee are dropped, so the result can be shorter
        // than the picker's list.
        if (const auto sharee = shareeFor(*recipient))
            sharees.push_back(sharee);
    }
    return sharees;
}

void ZvShareePickerViewController::setSharees(const std::vector<Ref<ZvSharee>>& sharees)
{
    const auto makeRecipient =
        CalendarMessageVwProxy::CalendarComposeRecipientClass<CalendarComposeRecipient, ContactProperty, std::string>();
    ComposeRecipients recipients;
    for (const auto& sharee : sharees) {
        // The factory can be empty; then every sharee is skipped and the picker is given an empty
        // list.
        if (!makeRecipient || sharee->emailAddress().empty())
            continue;
        const auto& recipient =
            recipients.emplace_back(makeRecipient(ContactProperty::EmailAddress, sharee->emailAddress()));
        recipient->setAttendeeName(sharee->name());
        // shareeFor() looks for this participant first when the list is read back.
        recipient->setParticipant(sharee);
    }
    _picker->setRecipients(std::move(recipients));
}

void ZvShareePickerViewController::add()
{
    // Has to come before _complete(), because the delegate reads sharees() during that call and
    // would miss an address that is typed but not yet a recipient.
    _picker->commitRemainingText();
    _complete(ShareePickerAction::Add);
}

void ZvShareePickerViewController::_complete(ShareePickerAction action)
{
    if (const auto listener = delegate())
        listener->shareePickerViewControllerDidCompleteWithAction(this, action);
}

void ZvShareePickerViewController::viewDidLoad()
{
    _picker->view()->setFrame(view()->bounds());
    view()->addSubview(_picker->view());
}

void ZvShareePickerViewController::viewWillAppear(bool)
{
    applyCalendarTint(*this);
}

Size ZvShareePickerViewController::preferredContentSize()
{
    // The width is always the largest allowed; only the height follows the content.
    return {kLargestPopoverContent.width, view()->sizeThatFits(kLargestPopoverContent).height};
}

EmailValidationStatus
ZvShareePickerViewController::eventAttendeePickerGetValidationStatusForEmailAddress(const Ref<ZvEventAttendeePicker>&,
                                                                                    const std::string& address)
{
    const auto store = _store();
    // Without a store the answer is Unknown, and a status to be cached is dropped below.
    return store ? store->emailAddressValidationStatus(address) : EmailValidationStatus::Unknown;
}

void ZvShareePickerViewController::eventAttendeePickerCacheValidationStatusForEmail(const Ref<ZvEventAttendeePicker>&,
                                                                                    EmailValidationStatus status,
                                                                                    const std::string& address)
{
    if (const auto store = _store())
        store->cacheValidationStatusForEmailStatus(address, status);
}

// Asks the delegate anew each time and keeps no store; null once the delegate is gone.
Ref<ZvEventStore> ZvShareePickerViewController::_store()
{
    const auto listener = delegate();
    return listener ? listener->eventStoreForShareePickerViewController(this) : nullptr;
}

} // namespace vesprane
