/*
 * Shows one line of authorship for an event in a shared calendar: a title, a name and a time.
 * Visibility, cell text and the identity page all derive from shownAuthorship, which is computed
 * afresh each time, so they agree as long as the event does not change in between.
 */
#include "vesprane/details/items/ZvEventEditedByDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/details/cells/ZvEventDetailTwoValueCell.h"
#include "vesprane/people/ZvIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

namespace {

struct Authorship {
    const char* titleKey;
    std::string name;
    std::string emailAddress;
    Date date;
};

// Needs an author with a display name as well as a date; if any of these is lacking there is no
// authorship at all. A name implies a non-null author, which is why the author can be dereferenced
// below. The title key is kept as a bare pointer, so pass a literal.
std::optional<Authorship> authorship(const char* titleKey, const Ref<ZvParticipant>& author, std::optional<Date> date)
{
    const auto name = author ? displayName(author) : std::nullopt;
    if (!name || !date)
        return std::nullopt;
    return Authorship{titleKey, *name, author->emailAddress(), *date};
}

/// The last edit of an event that was edited and the making of any other, or else whichever of the two is known.
std::optional<Authorship> shownAuthorship(const ZvEvent& event)
{
    const auto edit = authorship("EDITED_BY", event.lastEditor(), event.lastModifiedDate());
    const auto making = authorship("CREATED_BY", event.creator(), event.creationDate());
    // Equal dates mean that the event was never edited after it was made: made and modified at
    // 9:00 gives CREATED_BY, modified at 10:00 gives EDITED_BY. With no known making the edit is
    // returned even if it is empty too.
    return !making || (edit && edit->date != making->date) ? edit : making;
}

} // namespace

bool ZvEventEditedByDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    // The calendar is the event's own; the one passed in is ignored.
    const auto calendar = event()->calendar();
    return calendar && calendar->sharingStatus() != SharingStatus::NotShared && event()->isEditable() &&
           shownAuthorship(*event());
}

Ref<TableViewCell> ZvEventEditedByDetailItem::makeCell()
{
    const auto cell = make<ZvEventDetailTwoValueCell>(event(), true, TwoValueStyle::OwnLabels);
    if (const auto shown = shownAuthorship(*event())) {
        cell->titleView()->setText(localized(shown->titleKey, kGeneralTable));
        cell->valueView()->setText(shown->name);
        cell->value2View()->setText(CalStringForDateAndTime(shown->date));
    }
    return cell;
}

bool ZvEventEditedByDetailItem::hasDetailViewControllerAtIndex(int)
{
    const auto shown = shownAuthorship(*event());
    return shown && !shown->emailAddress.empty();
}

Ref<ViewController> ZvEventEditedByDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect&, int)
{
    const auto shown = shownAuthorship(*event());
    // The same condition as in hasDetailViewControllerAtIndex; change both together, or a row will
    // promise a page that it does not open.
    if (!shown || shown->emailAddress.empty())
        return nullptr;
    return ZvIdentityViewController::createWithIdentity(
        ZvSharee::shareeWithEmailAddressName(shown->emailAddress, shown->name));
}

} // namespace vesprane
