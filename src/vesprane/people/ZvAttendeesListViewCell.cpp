/*
 * Fills a table row from an attendee: the display name in the label and, if chosen at
 * construction, an image for the answer. The constructor and later changes both go through
 * setAttendee, which updates the row only when the attendee differs from the one held.
 */
#include "vesprane/people/ZvAttendeesListViewCell.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

ZvAttendeesListViewCell::ZvAttendeesListViewCell(TableViewCellStyle style, std::string reuseIdentifier,
                                                 const Ref<ZvParticipant>& attendee, bool showStatusImage)
    : TableViewCell(style, std::move(reuseIdentifier)), _showStatus(showStatusImage)
{
    // setAttendee reads _showStatus, which the initializer list has already set.
    setAttendee(attendee);
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
}

void ZvAttendeesListViewCell::setAttendee(const Ref<ZvParticipant>& attendee)
{
    // Stores the new attendee and compares it with the old one in one step. Passing the attendee
    // already held leaves label and image as they are.
    if (std::exchange(_attendee, attendee) == attendee)
        return;

    const auto name = DisplayStringForIdentity(attendee, true);
    // A name that is missing or empty is replaced by a localized word, so the row does not look
    // blank.
    textLabel()->setText(isAbsentOrEmpty(name) ? localized("UNKNOWN", kGeneralTable) : *name);
    if (_showStatus) {
        // An attendee may be taken away again by passing null; the image then falls back to the
        // unknown status.
        imageView()->setImage(
            ImageForParticipantStatus(attendee ? attendee->participantStatus() : ParticipantStatus::Unknown));
    }
}

} // namespace vesprane
