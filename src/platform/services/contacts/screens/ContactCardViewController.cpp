/*
 * Shows one contact as a grouped table and acts on taps. `reloadCard()` turns the contact and the
 * settings into three lists, of sections, entries and commands, and the table callbacks only index
 * into these. Whatever alters the content must therefore go through `reloadCard()`, as the setters
 * here do. A subclass supplies the commands and decides, for each tapped entry, whether its link
 * may be opened.
 */
#include "platform/services/contacts/screens/ContactCardViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Url.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/contacts/screens/ContactPortrait.h"
#include "platform/services/sharing/ActivityViewController.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/tables/TableAppearance.h"

#include <cmath>

namespace services {

namespace {

constexpr float kPortraitSide = 60;
// Leaves 28 points of height beyond the portrait's 60.
constexpr float kPortraitRowHeight = 88;
constexpr float kNameFontSize = 20;
// Added once for each row, not for each line of text.
constexpr float kEntryPadding = 20;
constexpr float kHighlightAlpha = 0.08f;

/// A row whose label is in the tint colour, wherever it is shown.
class TintedCell final : public TableViewCell {
public:
    TintedCell(TableViewCellStyle style, bool isHighlighted) : TableViewCell(style), _isMarked(isHighlighted) {}

    // The colours are set during layout, so a new tint only has to ask for one.
    void tintColorDidChange() override { setNeedsLayout(); }

    void layoutSubviews() override
    {
        // Read on each layout, because the tint can change after the cell is made. An unmarked
        // cell keeps its background.
        textLabel()->setTextColor(tintColor());
        if (_isMarked)
            setBackgroundColor(Color::white().blendedWith(tintColor(), kHighlightAlpha));
        TableViewCell::layoutSubviews();
    }

private:
    const bool _isMarked;
};

std::string dialableDigits(std::string number)
{
    // Drops spaces, brackets and dashes for the tel link: "+44 (20) 79-46" becomes "+44207946".
    // The row still shows the number as it was written.
    std::erase_if(number, [](char character) { return character != '+' && (character < '0' || character > '9'); });
    return number;
}

} // namespace

// The order of this list is the order of the rows: phone numbers first, then e-mail and postal
// addresses.
ContactCardViewController::ContactCardViewController()
    : TableViewController(TableViewStyle::Grouped),
      _properties{ContactProperty::PhoneNumber, ContactProperty::EmailAddress, ContactProperty::PostalAddress}
{
}

void ContactCardViewController::setDisplayedPerson(std::optional<Contact> person)
{
    _person = std::move(person);
    // Entry identifiers are unique only within one list of one contact, so an old highlight could
    // mark an unrelated entry of the new person. Set the highlight after the person.
    _highlighted.reset();
    reloadCard();
}

void ContactCardViewController::setDisplayedProperties(std::vector<ContactProperty> properties)
{
    _properties = std::move(properties);
    reloadCard();
}

void ContactCardViewController::setHighlightedItemForPropertyWithIdentifier(ContactProperty property,
                                                                            std::int32_t identifier)
{
    // Nothing checks that the entry exists; if no listed entry has this property and identifier,
    // no row is marked.
    _highlighted = {property, identifier};
    reloadCard();
}

void ContactCardViewController::setAllowsSharing(bool allows)
{
    _allowsSharing = allows;
    reloadCard();
}

std::string ContactCardViewController::displayedName(const Contact& person) const
{
    const std::string name = ContactsDatabase::shared()->compositeName(person);
    if (!name.empty())
        return name;
    // A card without any name goes by its first e-mail address, and only without one by the
    // translated placeholder.
    return person.emailAddresses.empty() ? localized("NO_NAME", kServicesTable) : person.emailAddresses.front().value;
}

void ContactCardViewController::reloadCard()
{
    // All three lists are emptied first, so without a person the table has no sections at all.
    _sections.clear();
    _entries.clear();
    _commands.clear();
    if (_person) {
        _collectEntries(*_person);
        // The subclass is asked on every reload, so its commands can depend on the current person.
        // Sharing comes after them.
        _commands = commands();
        if (_allowsSharing)
            _commands.push_back({localized("SHARE_CONTACT", kServicesTable), [this] { _share(); }});

        // Sections without rows are left out, so an index has no fixed meaning: with no entries,
        // section 1 holds the commands. The callbacks must look the kind up in `_sections`.
        _sections.push_back(Section::Portrait);
        if (!_entries.empty())
            _sections.push_back(Section::Entries);
        if (!_commands.empty())
            _sections.push_back(Section::Commands);
    }
    // Until the view is loaded, only the lists are brought up to date.
    if (isViewLoaded())
        tableView()->reloadData();
}

void ContactCardViewController::_collectEntries(const Contact& person)
{
    for (const ContactProperty property : _properties) {
        // An entry without a label is shown as "other". The property and identifier are kept with
        // the row, so that a tap and the highlight can refer back to the entry.
        const auto add = [&](const auto& entry, std::string text, std::string link) {
            _entries.push_back({property, entry.identifier,
                                localizedContactLabel(entry.label.value_or(kContactLabelOther)), std::move(text),
                                std::move(link)});
        };
        switch (property) {
        case ContactProperty::PhoneNumber:
            for (const auto& entry : person.phoneNumbers)
                add(entry, entry.value, "tel:" + dialableDigits(entry.value));
            break;
        case ContactProperty::EmailAddress:
            // Escaping also turns the at sign into "%40"; it is put back so that the link holds an
            // ordinary address, while other special characters stay escaped.
            for (const auto& entry : person.emailAddresses)
                add(entry, entry.value,
                    "mailto:" + replacingOccurrences(escapedForUrlComponent(entry.value), "%40", "@"));
            break;
        case ContactProperty::PostalAddress:
            for (const auto& entry : person.postalAddresses) {
                // The row shows the address on several lines, but the map query needs one: "1 High
                // Street\nLeeds" becomes "1 High Street, Leeds" before it is escaped.
                const std::string address = entry.value.formatted(true);
                add(entry, address, "geo:0,0?q=" + escapedForUrlComponent(replacingOccurrences(address, "\n", ", ")));
            }
            break;
        // These links serve to look a person up and get no row, even when the property is asked
        // for.
        case ContactProperty::ExternalIdentifier: break;
        }
    }
}

void ContactCardViewController::_share()
{
    // Shares plain text: the name, then the entries as listed, without labels.
    // `setDisplayedProperties()` thus also limits what is shared. A person must be set, which
    // holds because the command exists only with one.
    std::vector<std::string> lines{displayedName(*_person)};
    for (const Entry& entry : _entries)
        lines.push_back(entry.text);
    presentViewControllerAnimatedCompletion(make<ActivityViewController>(std::vector{join(lines, "\n")}), true);
}

int ContactCardViewController::numberOfSectionsInTableView(const Ref<TableView>&)
{
    return static_cast<int>(_sections.size());
}

int ContactCardViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    if (_sections[section] == Section::Portrait)
        return 1;
    return static_cast<int>(_sections[section] == Section::Entries ? _entries.size() : _commands.size());
}

Ref<TableViewCell> ContactCardViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    if (_sections[indexPath.section] == Section::Portrait)
        return _portraitCell();
    if (_sections[indexPath.section] == Section::Entries)
        return _entryCell(_entries[indexPath.row]);

    // Only the commands section is left here.
    const auto cell = make<TintedCell>(TableViewCellStyle::Default, false);
    cell->textLabel()->setText(_commands[indexPath.row].title);
    return cell;
}

Ref<TableViewCell> ContactCardViewController::_portraitCell() const
{
    std::vector<std::string> affiliation{_person->department};
    // A card that goes by its organization's name would otherwise show that name twice.
    if (_person->organizationName != displayedName(*_person))
        affiliation.push_back(_person->organizationName);
    // Empty parts go before joining, so a department without an organization gets no trailing
    // comma.
    std::erase(affiliation, "");

    const auto cell = make<TableViewCell>(TableViewCellStyle::Subtitle);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->imageView()->setImage(contactPortraitImage(*_person, kPortraitSide));
    cell->textLabel()->setFont(Font::boldSystem(kNameFontSize));
    cell->textLabel()->setNumberOfLines(2);
    cell->textLabel()->setText(displayedName(*_person));
    cell->detailTextLabel()->setFont(Font::preferred(TextStyle::Subheadline));
    cell->detailTextLabel()->setText(join(affiliation, ", "));
    return cell;
}

Ref<TableViewCell> ContactCardViewController::_entryCell(const Entry& entry) const
{
    const auto cell =
        make<TintedCell>(TableViewCellStyle::Subtitle, _highlighted == std::pair(entry.property, entry.identifier));
    cell->textLabel()->setFont(Font::preferred(TextStyle::Footnote));
    cell->textLabel()->setText(entry.label);
    cell->detailTextLabel()->setFont(Font::preferred(TextStyle::Body));
    cell->detailTextLabel()->setTextColor(Color::defaultText());
    // Must agree with the line count in `tableViewHeightForRowAtIndexPath`, or the text and the
    // row height no longer fit each other.
    cell->detailTextLabel()->setNumberOfLines(static_cast<int>(split(entry.text, "\n").size()));
    cell->detailTextLabel()->setText(entry.text);
    return cell;
}

std::optional<float> ContactCardViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>&,
                                                                                 IndexPath indexPath)
{
    if (_sections[indexPath.section] == Section::Portrait)
        return kPortraitRowHeight;
    // No height of its own: the table decides.
    if (_sections[indexPath.section] == Section::Commands)
        return std::nullopt;

    // The label takes one line and the text one for each line break plus one. With line heights of
    // 16 and 20, a three-line address needs 16 + 60 + 20 = 96 points.
    const auto lines = static_cast<float>(split(_entries[indexPath.row].text, "\n").size());
    return std::ceil(Font::preferred(TextStyle::Footnote).lineHeight() +
                     lines * Font::preferred(TextStyle::Body).lineHeight() + kEntryPadding);
}

void ContactCardViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    // Whoever hears of the tap may change the card or release it.
    const Ref<ContactCardViewController> self(this);
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);

    if (_sections[indexPath.section] == Section::Commands) {
        // A copy, because the action may lead to `reloadCard()`, which clears `_commands` and
        // would destroy the function while it runs.
        const Command command = _commands[indexPath.row];
        command.action();
    } else if (_sections[indexPath.section] == Section::Entries) {
        // The entry and the person are copied for the same reason: the subclass may replace the
        // card while it is being asked, and the link is needed afterwards.
        const Entry entry = _entries[indexPath.row];
        // The subclass is asked first, so it hears of each tap on an entry even when actions are
        // not allowed.
        if (shouldPerformDefaultAction(Contact(*_person), entry.property, entry.identifier) && _allowsActions)
            openLink(entry.link);
    }
}

} // namespace services
