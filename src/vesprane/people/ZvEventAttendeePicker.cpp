/*
 * Lets the user gather an event's invitees in a recipient field, by typing addresses or by
 * choosing people from the contacts. The field and the contact screens come from classes looked up
 * at run time, so each may be missing and much of the code tests for that. Recipients set early
 * are kept until loadView has built the field; after that the field itself holds the current list.
 * It reports back through delegate methods, which resize it, style each recipient, and open the
 * people picker or a contact card.
 */
#include "vesprane/people/ZvEventAttendeePicker.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/CalendarMessageVwProxy.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/people/IdentityCards.h"

namespace vesprane {

namespace {

// Serves both as the height of the field at the start and as the least height its scroller may be
// given.
constexpr float kFieldHeight = ComposeRecipientView::preferredHeight();

// Gives null when the recipient class cannot be had.
Ref<CalendarComposeRecipient> recipientForAddress(const std::string& address)
{
    const auto makeRecipient =
        CalendarMessageVwProxy::CalendarComposeRecipientClass<CalendarComposeRecipient, ContactProperty, std::string>();
    return makeRecipient ? makeRecipient(ContactProperty::EmailAddress, address) : nullptr;
}

void prepareForPushing(ContactCardViewController& card)
{
    card.setAllowsActions(true);
    card.setAllowsSharing(true);
    card.setHidesBottomBarWhenPushed(true);
    card.setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
}

} // namespace

ZvEventAttendeePicker::~ZvEventAttendeePicker()
{
    _cancelSearch();
}

ComposeRecipients ZvEventAttendeePicker::recipients() const
{
    // Once the field exists it is the source, because the user's edits are made there and are not
    // copied back to _recipients.
    return _composeRecipientView ? _composeRecipientView->recipients() : _recipients;
}

void ZvEventAttendeePicker::setRecipients(ComposeRecipients recipients)
{
    // Keeping the list first makes this work before the view is loaded: nothing is shown then, and
    // loadView shows the stored list when the field is ready.
    _recipients = std::move(recipients);
    _showRecipients();
}

std::vector<std::string> ZvEventAttendeePicker::addresses() const
{
    return _composeRecipientView ? _composeRecipientView->addresses() : std::vector<std::string>();
}

std::string ZvEventAttendeePicker::remainingText() const
{
    return _composeRecipientView ? _composeRecipientView->text() : std::string();
}

void ZvEventAttendeePicker::commitRemainingText()
{
    // Nothing is added here directly. The text entry loses focus, and what becomes of the typed
    // text is left to the field.
    if (_composeRecipientView)
        _composeRecipientView->textEntry()->resignFirstResponder();
}

std::string ZvEventAttendeePicker::peoplePickerPrompt() const
{
    return localized("ADD_INVITEES_PROMPT", kEventEditingTable);
}

void ZvEventAttendeePicker::loadView()
{
    const auto root = make<ScrollView>(_initialFrame);
    root->setScrollEnabled(false);
    root->setAutoresizingMask(Autoresizing::FlexibleSize);
    root->setBackgroundColor(Color::white());
    setView(root);

    const auto makeField = CalendarMessageVwProxy::ComposeRecipientViewClass<ComposeRecipientView, Rect>();
    // Without the field class the screen remains a plain white view and _composeRecipientView
    // stays null, which is why other methods test it.
    if (!makeField)
        return;

    const Rect line(0, 0, _initialFrame.width, kFieldHeight);
    _composeRecipientView = makeField(line);
    _composeRecipientView->setAutoresizingMask(Autoresizing::FlexibleWidth);
    // The delegate is set before _showRecipients runs below, so that the field can report the
    // recipients added there and have them styled.
    _composeRecipientView->setDelegate(this);
    _composeRecipientView->setLabel(localized("TO_WITH_COLON", kGeneralTable));

    _recipientScrollView = make<ScrollView>(line);
    _recipientScrollView->setAutoresizingMask(Autoresizing::FlexibleWidth);
    _recipientScrollView->addSubview(_composeRecipientView);
    root->addSubview(_recipientScrollView);
    _showRecipients();
}

void ZvEventAttendeePicker::viewDidLoad()
{
    if (_composeRecipientView)
        _composeRecipientView->becomeFirstResponder();
}

void ZvEventAttendeePicker::viewWillAppear(bool)
{
    if (_composeRecipientView)
        _composeRecipientView->becomeFirstResponder();
}

void ZvEventAttendeePicker::willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation, double)
{
    // A new width can change the number of lines the recipients take, so the field is measured
    // again. While the search field shows, the layout is left alone.
    if (_composeRecipientView && !_showingSearchField)
        _fitField(_composeRecipientView->sizeThatFits(view()->bounds().size()));
}

void ZvEventAttendeePicker::_showRecipients()
{
    if (!_composeRecipientView)
        return;
    // The field is emptied first, or a second call would list the recipients twice.
    _composeRecipientView->setAddresses({});
    for (const auto& recipient : _recipients)
        _composeRecipientView->addRecipient(recipient);
}

float ZvEventAttendeePicker::_maxScrollerHeight()
{
    // On a phone the keyboard takes part of the view: with a view 480 high and a keyboard of 216,
    // the field may show 264. On a tablet nothing is subtracted. The lower bound keeps one line
    // visible however little room is left.
    const float keyboard = isTablet() ? 0 : Application::shared().defaultKeyboardHeight(interfaceOrientation());
    return std::max(kFieldHeight, view()->bounds().height - keyboard);
}

void ZvEventAttendeePicker::_fitField(Size size)
{
    // The field gets its full height while the scroller shows as much as fits. With a field 300
    // high and room for 264, the offset becomes 36, so the last lines, where typing goes on, stay
    // in view. A field that fits gets an offset of 0.
    const float visibleHeight = std::min(size.height, _maxScrollerHeight());
    _recipientScrollView->setFrame({0, 0, view()->bounds().width, visibleHeight});
    _composeRecipientView->setFrameSize(size);
    // A width of its own would let the field scroll sideways once the screen has become narrower.
    _recipientScrollView->setContentSize({0, size.height});
    _recipientScrollView->setContentOffset({0, size.height - visibleHeight});
}

void ZvEventAttendeePicker::composeRecipientViewDidChangeSize(const Field& field, Size size)
{
    // A report that leaves the height unchanged needs no new layout and would only make the button
    // flicker.
    if (_showingSearchField || size.height == field->frame().height)
        return;

    const auto button = field->addButton();
    const AnimationOptions options{.allowUserInteraction = true};
    // The button is hidden while the field changes its size and fades in afterwards. The
    // completion captures by value because it may run after this method has returned.
    button->setAlpha(0);
    animate(
        options, [&] { _fitField(size); }, [=](bool) { animate(options, [&] { button->setAlpha(1); }); });
}

void ZvEventAttendeePicker::composeRecipientViewDidAddRecipient(const Field& field, const Recipient& recipient)
{
    field->setAtomPresentationOptionsForRecipient(_atomPresentationOptionsForRecipient(recipient), recipient);
}

// Chooses how a recipient looks from what the delegate knows of the address. Without a delegate
// nothing is checked and the look is plain; otherwise everything but a valid address is shown as
// unverified.
AtomPresentationOptions ZvEventAttendeePicker::_atomPresentationOptionsForRecipient(const Recipient& recipient)
{
    const auto delegate = emailValidationDelegate();
    if (!delegate)
        return AtomPresentationOptions::Plain;

    const auto status = delegate->eventAttendeePickerGetValidationStatusForEmailAddress(this, recipient->address());
    if (status == EmailValidationStatus::Valid)
        return AtomPresentationOptions::Plain;
    // An address with no verdict yet is marked as pending. One already pending is not marked
    // twice, and an invalid verdict is not overwritten.
    if (status != EmailValidationStatus::Pending && status != EmailValidationStatus::Invalid) {
        delegate->eventAttendeePickerCacheValidationStatusForEmail(this, EmailValidationStatus::Pending,
                                                                   recipient->address());
    }
    return AtomPresentationOptions::Unverified;
}

void ZvEventAttendeePicker::composeRecipientViewDidRemoveRecipient(const Field& field, const Recipient& recipient)
{
    field->removeRecipient(recipient);
}

void ZvEventAttendeePicker::composeRecipientViewDidFinishEnteringAddress(const Field&, const std::string& address)
{
    _finishTypingWith(recipientForAddress(address));
}

void ZvEventAttendeePicker::_finishTypingWith(const Recipient& recipient)
{
    // The typed text has to go before the recipient is added, or it would stand beside the
    // finished entry.
    _composeRecipientView->clearText();
    _hideSearchFieldAndCancelOutstandingSearches(true);
    _composeRecipientView->addRecipient(recipient);
}

Ref<CalendarComposeRecipient>
ZvEventAttendeePicker::composeRecipientViewComposeRecipientForAddress(const Field&, const std::string& address)
{
    return recipientForAddress(address);
}

Ref<CalendarComposeRecipient>
ZvEventAttendeePicker::composeRecipientViewComposeRecipientForRecordIdentifier(const Field&, const Contact& record,
                                                                               std::int32_t identifier)
{
    // The identifier picks one of the contact's addresses. If the card has no such entry there is
    // no recipient; otherwise the recipient is tied to the record, so it stands for that contact
    // and not just for an address.
    const auto* const entry = entryWithIdentifier(record.emailAddresses, identifier);
    const auto recipient = entry ? recipientForAddress(entry->value) : nullptr;
    if (recipient)
        recipient->setRecord(record, identifier);
    return recipient;
}

void ZvEventAttendeePicker::composeRecipientViewRequestAddRecipient(const Field&)
{
    const auto makePicker = CalWeakLinkClass<PeoplePickerNavigationController>("PeoplePickerNavigationController",
                                                                               OptionalLibrary::ContactsScreens);
    const auto navigation = navigationController();
    // The button does nothing when the contact screens cannot be loaded or there is no navigation
    // controller to present from.
    if (!makePicker || !navigation)
        return;

    const auto picker = makePicker();
    picker->setPeoplePickerDelegate(this);
    picker->setAllowsCancel(true);
    picker->setAllowsCardEditing(false);
    picker->setPrompt(peoplePickerPrompt());
    // Limiting the picker to email addresses means that whatever the user selects can be used as a
    // recipient.
    picker->setDisplayedProperties({ContactProperty::EmailAddress});
    picker->setModalPresentationStyle(ModalPresentationStyle::ContextOrFormSheet);
    // Held weakly, so that _dismissPeoplePicker can find the picker as long as it exists.
    _peoplePicker = picker;
    // Text still being typed is dealt with before the picker covers the field.
    commitRemainingText();
    navigation->presentViewControllerWithTransitionCompletion(picker, ModalTransition::SlideUp);
}

// Taking the picker out of _peoplePicker makes a second call find null and do nothing; a picker
// that is already gone has the same result.
void ZvEventAttendeePicker::_dismissPeoplePicker()
{
    // Asking the navigation controller a second time would dismiss the screen that it is part of.
    if (const auto picker = std::exchange(_peoplePicker, nullptr).lock()) {
        picker->dismissViewControllerAnimatedCompletion(
            true, weakly(this, [this] { _composeRecipientView->becomeFirstResponder(); }));
    }
}

bool ZvEventAttendeePicker::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker& picker,
                                                                                               const Contact& person)
{
    // True lets the picker go on to the person's details. Someone with exactly one address is
    // added at once through the method below, which returns false; with none or with several, the
    // second half is not evaluated and the picker continues.
    return person.emailAddresses.size() != 1 ||
           peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
               picker, person, ContactProperty::EmailAddress, person.emailAddresses.front().identifier);
}

bool ZvEventAttendeePicker::peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
    const Picker&, const Contact& person, ContactProperty, std::int32_t identifier)
{
    _composeRecipientView->addRecordPropertyIdentifier(person, ContactProperty::EmailAddress, identifier);
    _dismissPeoplePicker();
    // The choice is complete, so the picker must not carry on with its own action for the address.
    return false;
}

void ZvEventAttendeePicker::composeRecipientViewShowPersonCardForAtom(const Field& field,
                                                                      const Ref<ComposeRecipientAtom>& atom)
{
    const auto navigation = navigationController();
    // Cards are opened from the field on tablets only.
    if (!isTablet() || !navigation)
        return;

    const std::string address = atom->recipient()->address();
    // Filled inside the block and read after it. Without access to the contacts it stays empty,
    // and the address is treated as unknown.
    std::optional<ContactMatch> match;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        if (contacts)
            match = contacts->contactMatchingEmailAddress(address);
    });

    Ref<ContactCardViewController> card;
    if (match)
        card = _cardForPerson(match->contact);
    else
        card = _cardForUnknownAddress(address);
    // Either kind of card is null when the contact screens cannot be loaded.
    if (!card)
        return;

    // A known person may have several addresses, so the one that was tapped is highlighted. The
    // card for an unknown address has no entry to point at.
    if (match)
        card->setHighlightedItemForPropertyWithIdentifier(ContactProperty::EmailAddress, match->entryID);
    card->setTitle(field->navigationTitle());
    navigation->pushViewControllerAnimated(card, true);
}

void ZvEventAttendeePicker::unknownPersonViewControllerDidResolveToPerson(const Ref<UnknownPersonViewController>&,
                                                                          const std::optional<Contact>& person)
{
    const auto navigation = navigationController();
    // The card of the resolved person takes the place of the unknown one, so going back leads to
    // the picker and not to an outdated card. Without a person the unknown card stays.
    if (const auto card = person ? _cardForPerson(*person) : nullptr; card && navigation)
        replaceTopScreen(navigation, card);
}

Ref<PersonViewController> ZvEventAttendeePicker::_cardForPerson(const Contact& person)
{
    const auto makeCard =
        CalWeakLinkClass<PersonViewController>("PersonViewController", OptionalLibrary::ContactsScreens);
    if (!makeCard)
        return nullptr;
    const auto card = makeCard();
    card->setPersonViewDelegate(this);
    card->setAllowsEditing(false);
    card->setDisplayedPerson(person);
    prepareForPushing(*card);
    return card;
}

Ref<UnknownPersonViewController> ZvEventAttendeePicker::_cardForUnknownAddress(const std::string& address)
{
    const auto makeCard =
        CalWeakLinkClass<UnknownPersonViewController>("UnknownPersonViewController", OptionalLibrary::ContactsScreens);
    if (!makeCard)
        return nullptr;
    const auto card = makeCard();
    // If the address gets added to the contacts, this delegate hears of it through
    // unknownPersonViewControllerDidResolveToPerson, which swaps in the person's card.
    card->setUnknownPersonViewDelegate(this);
    card->setAllowsAddingToContacts(true);
    card->setDisplayedEmailAddress(address);
    prepareForPushing(*card);
    return card;
}

} // namespace vesprane
