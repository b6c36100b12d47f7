/*
 * Fills the calendar editor's sharing section with one row for each person and a last row that
 * adds more, or with a single row for the owner when the calendar is shared with the user. The
 * rows come from a cache that shareeCells() builds from the calendar and reset() drops, so a
 * change to the sharees shows only after _showChange(). A tap pushes a screen that has this item
 * as its delegate or just shows the owner. The delegate methods then change the calendar, refresh
 * the rows and pop back.
 */
#include "vesprane/calendars/sharing/ZvCalendarShareesEditItem.h"

#include "platform/foundation/Log.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/cells/SubtitleCellWithAdditionalDetail.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/people/ZvIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kPersonRowHeight = 55;
constexpr float kAddRowHeight = 45;

// A status without a case here, such as the Unknown that invitedAnew() sets, gives an empty
// string, so the row shows no status.
std::string statusText(ShareeStatus status)
{
    switch (status) {
    case ShareeStatus::Pending: return localized("PENDING", kGeneralTable);
    case ShareeStatus::Declined: return localized("DECLINED", kInvitationsTable);
    case ShareeStatus::Accepted: return localized("ACCEPTED", kInvitationsTable);
    default: return {};
    }
}

std::string accessText(ShareeAccessLevel level)
{
    switch (level) {
    case ShareeAccessLevel::ViewOnly: return localized("VIEW_ONLY", kGeneralTable);
    case ShareeAccessLevel::ViewAndEdit: return localized("VIEW_AND_EDIT", kGeneralTable);
    default: return {};
    }
}

Ref<TableViewCell> personCell(const std::string& name, const std::string& detail, const std::string& access)
{
    const auto cell = make<SubtitleCellWithAdditionalDetail>(TableViewCellStyle::Subtitle, "shareeCell");
    cell->textLabel()->setText(name);
    cell->detailTextLabel()->setText(detail);
    cell->additionalDetailLabel()->setText(access);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

/// The same person with the same rights, who has not been asked yet.
Ref<ZvSharee> invitedAnew(const ZvSharee& sharee)
{
    // The change is made on a copy of the record, so the sharee on the open screen keeps its
    // status if the save fails.
    ShareeRecord record = sharee.record();
    record.status = ShareeStatus::Unknown;
    return make<ZvSharee>(std::move(record));
}

} // namespace

// The null check comes first because the other two conditions dereference the calendar.
bool ZvCalendarShareesEditItem::configureWithCalendar(const Ref<ZvCalendar>& calendar)
{
    return calendar && calendar->constraints().supportsSharedCalendars && calendar->canBeShared();
}

bool ZvCalendarShareesEditItem::_isSharedWithUser() const
{
    return calendar() && calendar()->sharingStatus() == SharingStatus::SharedWithUser;
}

// The owner's row stands alone, while any other calendar gets one more row for adding. Three
// sharees give 4 rows, with people at indexes 0 to 2 and the add row at 3; no sharees give 1.
int ZvCalendarShareesEditItem::numberOfSubitems()
{
    return static_cast<int>(shareeCells().size()) + (_isSharedWithUser() ? 0 : 1);
}

std::string ZvCalendarShareesEditItem::headerTitle()
{
    return localized("SHARED_WITH_COLON", kGeneralTable);
}

float ZvCalendarShareesEditItem::defaultCellHeightForSubitemAtIndexForWidth(int index, float)
{
    // With three sharees, index 2 gets 55 and index 3, the add row, gets 45.
    return index < std::ssize(shareeCells()) ? kPersonRowHeight : kAddRowHeight;
}

// Builds the cells on first use and hands out the same ones until reset(). The cache is an
// optional so that a list that was built but is empty counts as built. The returned reference
// points into it and must not be kept across a reset().
const std::vector<Ref<TableViewCell>>& ZvCalendarShareesEditItem::shareeCells()
{
    if (_shareeCells)
        return *_shareeCells;

    auto& cells = _shareeCells.emplace();
    // Outside the owner's case, cell i shows _sharees[i], and _screenForRow() relies on that. For
    // the owner there is one cell but no entry here, so old entries have to go.
    _sharees.clear();
    if (_isSharedWithUser()) {
        // The owner's address takes the place of a missing name.
        cells.push_back(personCell(calendar()->sharedOwnerName().value_or(calendar()->sharedOwnerEmail()),
                                   localized("OWNER", kGeneralTable), {}));
    } else if (calendar()) {
        _sharees = calendar()->sharees();
    }
    for (const auto& sharee : _sharees) {
        cells.push_back(personCell(DisplayStringForIdentity(sharee, true).value_or(""),
                                   statusText(sharee->shareeStatus()), accessText(sharee->shareeAccessLevel())));
    }
    return cells;
}

Ref<TableViewCell> ZvCalendarShareesEditItem::cellForSubitemAtIndex(int index)
{
    if (index < std::ssize(shareeCells()))
        return shareeCells()[index];

    const auto cell = make<TableViewCell>(TableViewCellStyle::Default, "addPerson");
    cell->textLabel()->setText(localized("ADD_PERSON_WITH_ELLIPSIS", kGeneralTable));
    // A row that acts takes the colour of all that can be tapped, not the grey of a value.
    cell->textLabel()->setTextColor(CalendarAppTintColor());
    return cell;
}

void ZvCalendarShareesEditItem::calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>&, int index)
{
    // Without a navigation controller the tap does nothing.
    if (const auto navigation = navigationController())
        navigation->pushViewControllerAnimated(_screenForRow(index, navigation->view()->frame()), true);
}

Ref<ViewController> ZvCalendarShareesEditItem::_screenForRow(int index, const Rect& frame)
{
    // The owner comes first because _sharees is empty in this case, and index 0 would be out of
    // its range below.
    if (_isSharedWithUser()) {
        return ZvIdentityViewController::createWithIdentity(
            ZvSharee::shareeWithEmailAddressName(calendar()->sharedOwnerEmail(), calendar()->sharedOwnerName()));
    }
    // Calling shareeCells() also refills _sharees after a reset(), so it has to run before
    // _sharees is indexed.
    if (index < std::ssize(shareeCells())) {
        const auto screen = make<ZvShareeViewController>(_sharees[index]);
        screen->setDelegate(this);
        return screen;
    }

    const auto picker = make<ZvShareePickerViewController>(frame);
    picker->setDelegate(this);
    // A calendar without a source leaves the picker with no search account set.
    if (const auto source = calendar()->source())
        picker->setSearchAccountID(source->externalID());
    return picker;
}

bool ZvCalendarShareesEditItem::saveStateToCalendar(const Ref<ZvCalendar>& calendar)
{
    const auto sharees = calendar->sharees();
    // When no sharee reports changes, the calendar is not written to and false is returned.
    if (std::ranges::none_of(sharees, &ZvSharee::hasChanges))
        return false;
    calendar->setSharees(sharees);
    return true;
}

void ZvCalendarShareesEditItem::shareeViewControllerDidCompleteWithAction(const Ref<ZvShareeViewController>& screen,
                                                                          ShareeAction action)
{
    const Ref<ZvSharee> sharee = screen->sharee();
    const bool resends = action == ShareeAction::Resend;
    // Resending is a removal and a new invitation in one save, while stopping passes no
    // replacement. On an error the method returns before the pop, so the sharee's screen stays
    // open.
    if (const auto error = _saveReplacing(sharee, resends ? invitedAnew(*sharee) : nullptr)) {
        logToConsole(resends ? "Calendar: Unable to resend sharee(%@) sharee invitation from calendar(%@)."
                             : "Calendar: unable to remove sharee(%@) from calendar(%@)",
                     sharee, calendar());
        presentCalendarSaveFailure(*error);
        return;
    }
    _popBackToCalendarEditor(true);
}

std::optional<Error> ZvCalendarShareesEditItem::_saveReplacing(const Ref<ZvSharee>& sharee,
                                                               const Ref<ZvSharee>& replacement)
{
    // One save for both steps, so that no failure can leave the person removed and not invited again. People added
    // and rights changed on this screen still wait for Done; among them the calendar stays shared with those added.
    return store()->saveCalendarChangeError(calendar(), [&](ZvCalendar& calendar) {
        calendar.removeSharee(sharee);
        // A replacement means somebody is still on the list, so the sharing status needs no
        // update. After a plain removal it follows from who is left: one of two sharees removed
        // keeps SharedByUser, and removing the last one gives NotShared.
        if (replacement)
            calendar.addSharee(replacement);
        else
            calendar.setSharingStatus(calendar.sharees().empty() ? SharingStatus::NotShared
                                                                 : SharingStatus::SharedByUser);
    });
}

void ZvCalendarShareesEditItem::shareePickerViewControllerDidCompleteWithAction(
    const Ref<ZvShareePickerViewController>& screen, ShareePickerAction action)
{
    // Cancel counts as an empty list, so it takes the same path as Add with nobody picked: no
    // change to the calendar, no reload, just the pop.
    const auto added = action == ShareePickerAction::Add ? screen->sharees() : std::vector<Ref<ZvSharee>>();
    for (const auto& sharee : added)
        calendar()->addSharee(sharee);
    if (!added.empty())
        calendar()->setSharingStatus(SharingStatus::SharedByUser);
    _popBackToCalendarEditor(!added.empty());
}

void ZvCalendarShareesEditItem::_showChange()
{
    // The cache has to go before reloadData(), or the table would be given the old cells again.
    reset();
    notifyStartedEditing();
    if (const auto editor = delegate())
        editor->tableView()->reloadData();
}

void ZvCalendarShareesEditItem::_popBackToCalendarEditor(bool changed)
{
    if (changed)
        _showChange();
    if (const auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace vesprane
