/*
 * Counts an event's invitees in a row, opens a page to choose them and writes the choice back. The
 * user's own entry as organizer is taken out before the list is counted or handed to the page, and
 * _withOrganizer puts it back before the event is changed; the two have to stay a pair, or a
 * commit would drop that entry. In a calendar shared with the user nothing is taken out, and the
 * owner may be added to the attendees instead.
 */
#include "vesprane/editor/items/ZvEventAttendeesEditItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/editor/pages/ZvEventAttendeesEditViewController.h"

#include <algorithm>

namespace vesprane {

namespace {

using Participants = std::vector<Ref<ZvParticipant>>;

auto isSameAs(const Ref<ZvParticipant>& person)
{
    return [person](const Ref<ZvParticipant>& other) { return other->isEqualToParticipant(person); };
}

} // namespace

bool ZvEventAttendeesEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const
{
    if (!calendar)
        return false;
    const ZvSourceConstraints constraints = calendar->constraints();
    // A source may allow invitations from its default calendar alone; any other calendar is then
    // refused.
    return constraints.supportsOutgoingInvitations && !calendar->schedulingProhibited() &&
           (!constraints.requiresOutgoingInvitationsInDefaultCalendar || calendar->isDefaultCalendarForSource());
}

bool ZvEventAttendeesEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    const auto source = calendar ? calendar->source() : nullptr;
    // Set even when the answer is false, and empty without a source, so no account of an earlier
    // calendar lingers for the page.
    _searchAccountID = source ? source->externalID() : "";
    return canBeConfiguredForCalendarConstraints(calendar);
}

bool ZvEventAttendeesEditItem::_isInCalendarOfAnother() const
{
    const auto calendar = event()->calendar();
    return calendar && calendar->sharingStatus() == SharingStatus::SharedWithUser;
}

Ref<ZvParticipant> ZvEventAttendeesEditItem::_selfOrganizer() const
{
    const auto organizer = event()->organizer();
    if (!organizer || !organizer->isCurrentUser())
        return nullptr;
    const Participants attendees = event()->attendees();
    const auto entry = std::ranges::find_if(attendees, isSameAs(organizer));
    // The entry from the attendee list, not the organizer object; null if the user organizes the
    // event but is not listed.
    return entry == attendees.end() ? nullptr : *entry;
}

Participants ZvEventAttendeesEditItem::attendeesWithoutSelfOrganizer() const
{
    Participants attendees = event()->attendees();
    if (!_isInCalendarOfAnother())
        std::erase_if(attendees, isSameAs(_selfOrganizer()));
    return attendees;
}

Ref<TableViewCell> ZvEventAttendeesEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    const auto count = std::ssize(attendeesWithoutSelfOrganizer());
    return makeDisclosureCell(localized("INVITEES", kInvitationsTable),
                              count ? CalLocalizedStringForInteger(count) : localized("NONE_INVITEES", kGeneralTable));
}

Ref<ViewController>
ZvEventAttendeesEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    const auto page = make<ZvEventAttendeesEditViewController>(frame);
    page->setAttendees(attendeesWithoutSelfOrganizer());
    page->setSearchAccountID(_searchAccountID);
    return page;
}

bool ZvEventAttendeesEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const Participants chosen = as<ZvEventAttendeesEditViewController>(page)->attendees();
    const auto recordOf = [](const Ref<ZvParticipant>& person) { return person->record(); };
    // Compares records in order with the list the page was given, so an untouched page leaves the
    // event alone and a mere reordering counts as a change.
    if (!std::ranges::equal(chosen, attendeesWithoutSelfOrganizer(), {}, recordOf, recordOf))
        event()->setAttendees(_withOrganizer(chosen));
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

Participants ZvEventAttendeesEditItem::_withOrganizer(Participants attendees) const
{
    if (_isInCalendarOfAnother() && !event()->organizer()) {
        const auto calendar = event()->calendar();
        const auto owner = make<ZvOrganizer>(calendar->sharedOwnerName(), "", calendar->sharedOwnerAddress(), false);
        if (std::ranges::none_of(attendees, isSameAs(owner)))
            attendees.emplace_back(owner);
    } else if (const auto user = _selfOrganizer()) {
        // Removed first so that the entry is not doubled: A, user, B becomes user, A, B.
        std::erase_if(attendees, isSameAs(user));
        attendees.insert(attendees.begin(), user);
    }
    return attendees;
}

} // namespace vesprane
