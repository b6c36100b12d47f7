/*
 * Shows one sharee as a table with a section for each action: the contact card, the editing
 * switch, resending the invitation and stopping the sharing. _reload() decides which sections
 * exist, and the table callbacks look up their section in that list. The switch changes the sharee
 * directly and then tells the delegate. Resending and stopping are only reported to the delegate,
 * which does the work and leaves the screen.
 */
#include "vesprane/calendars/sharing/ZvShareeViewController.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/contacts/screens/ContactPortrait.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/calendars/sharing/AddressCardTableViewCell.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"
#include "vesprane/people/ZvIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kCardHeight = 63;
constexpr float kRowHeight = 45;
constexpr float kFooterAboveResend = 48;
constexpr float kFooterWithoutResend = 106;
constexpr float kFooterUnderResend = 28;

// Gives null when the contacts cannot be opened or hold no record for the sharee, and the card is
// then given no image.
Ref<Image> photoOf(const Ref<ZvSharee>& sharee)
{
    const auto contacts = ContactsDatabase::open();
    const auto contact = contacts ? contacts->contactWithRecordID(sharee->HtRecordWithKinfile(contacts)) : std::nullopt;
    return contact ? contactThumbnailImage(*contact, AddressCardTableViewCell::kPhotoSide) : nullptr;
}

} // namespace

// The sharee must not be null, since its level is read here. Any level other than ViewAndEdit
// starts the switch in the off position.
ZvShareeViewController::ZvShareeViewController(const Ref<ZvSharee>& sharee)
    : TableViewController(TableViewStyle::Grouped),
      _sharee(sharee),
      _allowEditing(sharee->shareeAccessLevel() == ShareeAccessLevel::ViewAndEdit)
{
}

void ZvShareeViewController::loadView()
{
    TableViewController::loadView();
    _reload();
}

void ZvShareeViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    applyCalendarTint(*this);
    // Reloads each time the screen appears, so a return from the pushed identity screen shows the
    // sharee's current name and status.
    _reload();
}

void ZvShareeViewController::_reload()
{
    setTitle(DisplayStringForIdentity(_sharee, true).value_or(""));
    // The list has to be settled before reloadData(), because the callbacks index it by section. A
    // pending sharee gets 4 sections; an accepted one gets 3, with StopSharing moving from section
    // 3 to 2.
    _subitems = {Subitem::Card, Subitem::AllowEditing, Subitem::Resend, Subitem::StopSharing};
    if (_sharee->shareeStatus() == ShareeStatus::Accepted)
        std::erase(_subitems, Subitem::Resend);
    tableView()->reloadData();
}

Size ZvShareeViewController::preferredContentSize()
{
    return tableView()->sizeThatFits(kLargestPopoverContent);
}

Ref<TableViewCell> ZvShareeViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    switch (_subitems[indexPath.section]) {
    case Subitem::Card: return _cardCell();
    case Subitem::AllowEditing:
        return makeSwitchCell(localized("ALLOW_EDITING", kGeneralTable), _allowEditing, this,
                              &ZvShareeViewController::_allowEditingChanged);
    case Subitem::Resend:
        return makeButtonCell(localized("RESEND_SHARING_INVITATION", kGeneralTable), Color::defaultText());
    // Only StopSharing is left for the default, which also gives every path a cell.
    default: return makeButtonCell(localized("STOP_SHARING", kGeneralTable), Color::destructiveTint());
    }
}

Ref<TableViewCell> ZvShareeViewController::_cardCell() const
{
    const auto cell = make<AddressCardTableViewCell>(TableViewCellStyle::Subtitle, "addressCard");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);

    // Someone who was typed in has the address for a name.
    const std::string name = DisplayStringForIdentity(_sharee, false).value_or("");
    // Without a name of its own the card shows the address as its title and leaves the second line
    // unset, so the address does not appear twice.
    const bool hasName = !name.empty() && name != _sharee->emailAddress();
    cell->textLabel()->setText(hasName ? name : _sharee->emailAddress());
    if (hasName)
        cell->detailTextLabel()->setText(_sharee->emailAddress());

    cell->imageView()->setImage(photoOf(_sharee));
    // A radius of half the side turns the square photo into a circle, and clipping is what cuts
    // the image to it.
    cell->imageView()->layer()->setCornerRadius(AddressCardTableViewCell::kPhotoSide / 2);
    cell->imageView()->setClipsToBounds(true);
    return cell;
}

std::optional<float> ZvShareeViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>&,
                                                                              IndexPath indexPath)
{
    // The last row states no height of its own.
    if (_subitems[indexPath.section] == Subitem::StopSharing)
        return std::nullopt;
    return _subitems[indexPath.section] == Subitem::Card ? kCardHeight : kRowHeight;
}

std::string ZvShareeViewController::tableViewTitleForFooterInSection(const Ref<TableView>&, int section)
{
    return _subitems[section] == Subitem::AllowEditing ? localized("ALLOW_EDITING_DESCRIPTION", kGeneralTable) : "";
}

float ZvShareeViewController::tableViewHeightForFooterInSection(const Ref<TableView>&, int section)
{
    // The next section always exists, because StopSharing is never removed and comes last. For a
    // pending sharee section 1 is followed by Resend and gets 48, and section 2 gets 28; for an
    // accepted one section 1 gets 106.
    if (_subitems[section] == Subitem::AllowEditing)
        return _subitems[section + 1] == Subitem::Resend ? kFooterAboveResend : kFooterWithoutResend;
    return _subitems[section] == Subitem::Resend ? kFooterUnderResend : 0;
}

void ZvShareeViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
    switch (_subitems[indexPath.section]) {
    case Subitem::Card:
        if (const auto navigation = navigationController())
            navigation->pushViewControllerAnimated(ZvIdentityViewController::createWithIdentity(_sharee), true);
        break;
    // A tap on the row itself does nothing; the switch in it reports through
    // _allowEditingChanged().
    case Subitem::AllowEditing: break;
    case Subitem::Resend: _complete(ShareeAction::Resend); break;
    case Subitem::StopSharing: removeClicked(); break;
    }
}

void ZvShareeViewController::_allowEditingChanged(const Ref<Switch>& sender)
{
    _allowEditing = sender->isOn();
    // The sharee gets its level before the delegate is told, because the delegate rebuilds its
    // rows from the sharees at once.
    _sharee->setShareeAccessLevel(_allowEditing ? ShareeAccessLevel::ViewAndEdit : ShareeAccessLevel::ViewOnly);
    if (const auto listener = delegate())
        listener->shareeViewControllerDidChangeAccessLevel(this);
}

// Only asks; the sharing stops after the answer reaches actionSheetClickedButtonAtIndex().
// Resending has no such question.
void ZvShareeViewController::removeClicked()
{
    make<ActionSheet>(localized("REMOVE_ALERT_TEXT", kGeneralTable, DisplayStringForIdentity(_sharee, true)), this,
                      localized("CANCEL", kEventEditingTable), localized("REMOVE", kGeneralTable))
        ->showInView(view());
}

void ZvShareeViewController::actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex)
{
    // Any other button, Cancel included, leaves everything as it is.
    if (buttonIndex == sheet->destructiveButtonIndex())
        _complete(ShareeAction::StopSharing);
}

void ZvShareeViewController::_complete(ShareeAction action)
{
    // If the delegate is gone, the action is dropped and the screen stays.
    if (const auto listener = delegate())
        listener->shareeViewControllerDidCompleteWithAction(this, action);
}

} // namespace vesprane
