/*
 * Builds an editing form for one contact and hands the result to a completion. The constructor
 * lays out all rows once, in three sections for names, e-mail addresses and phone numbers, and the
 * table methods just read them back. Each text field writes straight into the controller's own
 * copy of the contact as the user types. Done saves a cleaned copy and closes the form through
 * _finish, while Cancel goes there directly with nothing.
 */
#include "platform/services/contacts/screens/ContactEditorViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/navigation/NavigationController.h"

namespace services {

void ContactEditorViewController::present(const Ref<ViewController>& presenter, Contact contact, Completion completion)
{
    const auto navigation =
        make<NavigationController>(make<ContactEditorViewController>(std::move(contact), std::move(completion)));
    navigation->setModalPresentationStyle(ModalPresentationStyle::ContextOrFormSheet);
    presenter->presentViewControllerAnimatedCompletion(navigation, true);
}

ContactEditorViewController::ContactEditorViewController(Contact contact, Completion completion)
    : TableViewController(TableViewStyle::Grouped), _contact(std::move(contact)), _completion(std::move(completion))
{
    setTitle(localized(_contact.recordID == kNoPersonID ? "NEW_CONTACT" : "EDIT_CONTACT", kServicesTable));
    setModalInPopover(true);
    navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, [this] { _finish(std::nullopt); })));
    navigationItem()->setRightBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Done, weakly(this, &ContactEditorViewController::_done)));

    _sections.emplace_back();
    _addField(_contact.firstName, "FIRST_NAME");
    _addField(_contact.lastName, "LAST_NAME");
    _addField(_contact.organizationName, "ORGANIZATION");

    _sections.emplace_back();
    // One blank entry at the end gives the user a row for adding an address, so a contact with two
    // addresses shows three rows. It has to be appended before the loop, because the fields keep
    // references to the strings in this list and a later push_back could move them.
    _contact.emailAddresses.push_back({.label = kContactLabelOther});
    for (auto& entry : _contact.emailAddresses) {
        const auto field = _addField(entry.value, "ADD_EMAIL_ADDRESS");
        field->setKeyboardType(KeyboardType::EmailAddress);
        field->setAutocapitalizationType(TextAutocapitalizationType::None);
    }

    _sections.emplace_back();
    _contact.phoneNumbers.push_back({.label = kContactLabelMobile});
    for (auto& entry : _contact.phoneNumbers)
        _addField(entry.value, "ADD_PHONE_NUMBER");
}

// Appends to the last section, so the caller must have opened one with emplace_back. The value
// must outlive the field and stay where it is in memory, since the field's action holds a
// reference to it.
Ref<TextField> ContactEditorViewController::_addField(std::string& value, std::string_view placeholderKey)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::EditableText);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    _sections.back().push_back(cell);

    const auto field = cell->editableTextField();
    field->setText(value);
    field->setPlaceholder(localized(placeholderKey, kServicesTable));
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    // Trimming on every change turns an entry of nothing but spaces into an empty string, which
    // _done then drops.
    const auto write = [&value](const Ref<Control>& sender) { value = trimmed(as<TextField>(sender)->text()); };
    field->addTargetActionForControlEvents(this, write, ControlEvent::EditingChanged);
    return field;
}

int ContactEditorViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    return static_cast<int>(_sections[section].size());
}

Ref<TableViewCell> ContactEditorViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                               IndexPath indexPath)
{
    return _sections[indexPath.section][indexPath.row];
}

void ContactEditorViewController::_done()
{
    // Blank entries are removed from a copy. If saving fails the form stays open, and its fields
    // still refer to the full lists in _contact.
    Contact contact = _contact;
    for (auto* entries : {&contact.emailAddresses, &contact.phoneNumbers})
        std::erase_if(*entries, [](const auto& entry) { return entry.value.empty(); });

    // A false result from saveContact counts as success here. A database that cannot be opened and
    // a failed save end in the same alert, with the user's input still in the form.
    if (const auto contacts = ContactsDatabase::open(); contacts && !contacts->saveContact(contact))
        _finish(contact);
    else
        make<AlertView>(localized("CONTACTS_NOT_SAVED", kServicesTable), "", nullptr, localized("OK", kServicesTable))
            ->show();
}

void ContactEditorViewController::_finish(std::optional<Contact> saved)
{
    view()->endEditing();
    // The block owns copies of the completion and the result, so it does not need this controller
    // once the dismissal is over.
    dismissViewControllerAnimatedCompletion(
        true, [completion = _completion, saved = std::move(saved)] { completion(saved); });
}

} // namespace services
