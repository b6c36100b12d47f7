/*
 * Puts the attendee list on a screen and opens the card of whoever is tapped. The list view loads
 * and follows the event by itself; this controller gives it the event, hears its taps as delegate
 * and pushes the next screen.
 */
#include "vesprane/people/ZvAttendeesListViewController.h"

#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"
#include "vesprane/people/ZvIdentityViewController.h"

namespace vesprane {

ZvAttendeesListViewController::ZvAttendeesListViewController(const Ref<ZvEvent>& event) : _event(event)
{
    setTitle(localized("INVITEES", kInvitationsTable));
}

void ZvAttendeesListViewController::loadView()
{
    _contentView = make<ZvAttendeesListView>(Application::shared().applicationFrame(), _event);
    _contentView->setAttendeeDelegate(this);
    setView(_contentView);
}

void ZvAttendeesListViewController::viewWillAppear(bool animated)
{
    applyCalendarTint(*this);
    // A row tapped earlier may still be selected when the user comes back from a card, so the
    // selection is cleared with each appearance.
    _contentView->clearSelectionAnimated(animated);
}

void ZvAttendeesListViewController::attendeeSelected(const Ref<ZvParticipant>& attendee)
{
    // Outside a navigation controller there is nowhere to push a card, and the tap has no effect.
    if (const auto navigation = navigationController())
        navigation->pushViewControllerAnimated(ZvIdentityViewController::createWithIdentity(attendee), true);
}

} // namespace vesprane
