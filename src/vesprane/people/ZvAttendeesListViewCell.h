#pragma once

#include "platform/tallix/Types.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row with an attendee's name and, if wanted, answer, for a host's own lists.
class ZvAttendeesListViewCell : public TableViewCell {
public:
    ZvAttendeesListViewCell(TableViewCellStyle style, std::string reuseIdentifier, const Ref<ZvParticipant>& attendee,
                            bool showStatusImage);

    void setAttendee(const Ref<ZvParticipant>& attendee);

private:
    Ref<ZvParticipant> _attendee;
    const bool _showStatus;
};

} // namespace vesprane
