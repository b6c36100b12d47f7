#pragma once

#include "platform/toolkit/controls/TextField.h"
#include "vesprane/calendars/items/ZvCalendarEditItem.h"

namespace vesprane {

/// The field for a calendar's name.
class ZvCalendarTitleEditItem final : public ZvCalendarEditItem, public TextFieldDelegate {
public:
    /// A name that the user has typed stays.
    void reset() override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    bool saveStateToCalendar(const Ref<ZvCalendar>& calendar) override;
    bool becomeFirstResponder() override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>& field, TextRange range,
                                                                 const std::string& replacement) override;
    void textFieldDidBeginEditing(const Ref<TextField>& field) override { _colorText(field); }
    void textFieldDidEndEditing(const Ref<TextField>& field) override { _colorText(field); }

private:
    void _colorText(const Ref<TextField>& field) const;

    Ref<TableViewCell> _cell;
    bool _isEdited = false;
};

} // namespace vesprane
