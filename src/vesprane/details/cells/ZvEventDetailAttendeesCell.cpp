/*
 * Sorts an event's attendees into lists of names and hands them to a list view that draws them.
 * update reads the attendees and fills the lists; layoutForWidthPosition then sizes the row from
 * the list view's height, so it must run after update for the height to match the names. Whether
 * names are grouped by answer is decided anew each time the attendees are set.
 */
#include "vesprane/details/cells/ZvEventDetailAttendeesCell.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailAttendeesListView.h"
#include "vesprane/people/ZvAttendeesListViewController.h"
#include "vesprane/people/names/AttendeeSorting.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

// People and groups count; other participant types are dropped from the lists and do not make
// update answer true.
bool isHuman(const Ref<ZvParticipant>& attendee)
{
    return attendee->participantType() == ParticipantType::Person ||
           attendee->participantType() == ParticipantType::Group;
}

} // namespace

ZvEventDetailAttendeesCell::ZvEventDetailAttendeesCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable), _listView(make<ZvEventDetailAttendeesListView>())
{
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    _listView->setTextColor(detailSecondaryColor());
    contentView()->addSubview(_listView);
}

void ZvEventDetailAttendeesCell::setAttendees(const std::vector<Ref<ZvParticipant>>& attendees)
{
    // Picks the people with one of the given statuses and turns them into sorted display names.
    // Someone whose status is in none of the lists below does not appear.
    const auto namesOf = [&](std::initializer_list<ParticipantStatus> statuses) {
        std::vector<Ref<ZvParticipant>> people;
        std::ranges::copy_if(attendees, std::back_inserter(people), [&](const auto& attendee) {
            return isHuman(attendee) && std::ranges::count(statuses, attendee->participantStatus()) > 0;
        });
        return sortedZvParticipantsDisplayStringsIgnoringNonHumans(event(), people);
    };

    using enum ParticipantStatus;
    // Answers are shown only if the account reports them accurately and the user may see them.
    // Otherwise all five statuses go into one list.
    _listView->setGroupsNames(event() && event()->constraints().statusesAreAccurate && CanSeeAttendeeStatuses(event()));
    // Only the lists of the current mode are filled. Those of the other mode may keep old names,
    // which the list view ignores.
    if (_listView->groupsNames()) {
        _listView->setAcceptedNames(namesOf({Accepted}));
        _listView->setMaybeNames(namesOf({Tentative}));
        _listView->setDeclinedNames(namesOf({Declined}));
        _listView->setNoReplyNames(namesOf({Unknown, Pending}));
    } else {
        _listView->setUngroupedNames(namesOf({Unknown, Pending, Accepted, Declined, Tentative}));
    }
}

Ref<ViewController> ZvEventDetailAttendeesCell::viewControllerForCell() const
{
    return make<ZvAttendeesListViewController>(event());
}

bool ZvEventDetailAttendeesCell::update()
{
    const auto attendees = event() ? event()->attendees() : std::vector<Ref<ZvParticipant>>();
    setAttendees(attendees);
    // An event whose attendees are all rooms or resources answers false.
    return std::ranges::any_of(attendees, isHuman);
}

void ZvEventDetailAttendeesCell::layoutForWidthPosition(float width, CellPosition position)
{
    constexpr float kTop = 12;
    constexpr float kRoomForAccessory = 30;
    constexpr float kPaddingBeforeAnotherRow = 7;
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    // A width of 320 leaves 320 - 30 - 30 = 260 for the names. The floor of zero keeps a very
    // narrow row from giving a negative width.
    const float room = std::max(width - 2 * kDetailMargin - kRoomForAccessory, 0.f);
    // The height depends on the names and fonts and not on a width, so an empty size will do.
    _listView->setFrame({kDetailMargin, kTop, room, _listView->sizeThatFits({}).height});
    const float padding = detailBottomPadding(position, kPaddingBeforeAnotherRow) - CalFloorToScreenScale(3.5f);
    // The list's bottom is rounded up to a whole point before the padding is added, so the last
    // names are not cut.
    setFrameSize({width, std::ceil(_listView->frame().maxY()) + padding});
}

} // namespace vesprane
