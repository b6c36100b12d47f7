#pragma once

#include "platform/toolkit/controls/TextField.h"
#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The user's comment on an invitation, which is saved when the typing ends.
class ZvEventCommentDetailItem final : public SingleRowDetailItem, public TextFieldDelegate {
public:
    /// A cell in which the person is typing stays, with what was typed.
    void reset() override;
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;

    void textFieldDidEndEditing(const Ref<TextField>& field) override;

private:
    Ref<TableViewCell> makeCell() override;
};

} // namespace vesprane
