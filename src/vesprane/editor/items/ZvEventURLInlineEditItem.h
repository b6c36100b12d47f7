#pragma once

#include "vesprane/editor/ZvEventEditItem.h"
#include "vesprane/editor/items/InlineText.h"

namespace vesprane {

/// The field for an event's link. A link to the message that the event came from is not shown, and stays until
/// another is typed.
class ZvEventURLInlineEditItem final : public ZvEventEditItem, public TextFieldDelegate {
public:
    void reset() override { _cell = nullptr; }
    bool isInline() const override { return true; }
    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    bool saveAndDismissWithForce(bool force) override;

    void textFieldDidBeginEditing(const Ref<TextField>& field) override { beginInlineEditing(*this, field); }
    void textFieldDidEndEditing(const Ref<TextField>&) override { finishInlineEditing(*this); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>& field, TextRange range,
                                                                 const std::string& replacement) override;

private:
    Ref<TableViewCell> _cell;
    ShownText _shown;
};

} // namespace vesprane
