#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

/// The field for a comment to the organizer of an invitation.
class ZvEventDetailCommentCell final : public ZvEventDetailCell {
public:
    ZvEventDetailCommentCell(const Ref<ZvEvent>& event, bool editable);

    /// Leaves the text alone while the person is typing.
    bool update() override;
};

} // namespace vesprane
