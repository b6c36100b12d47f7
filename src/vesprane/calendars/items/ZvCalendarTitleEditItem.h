#pragma once

#include "platform/toolkit/controls/TextField.h"
#include "vesprane/calendars/items/ZvCalendarEditItem.h"

namespace vesprane {

/// The field for a calendar's name.
class ZvCalendarTitleEditItem final : public ZvCalendarEditItem, public TextFieldDelegate {
public:
    /// A name that the user has typed stays, as long as the calendar's account lets it be kept.
    void reset() override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    bool saveStateToCalendar(const Ref<ZvCalendar>& calendar) override;
    bool becomeFirstResponder() override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>& field, TextRange range,
                                                                 const std::string& replacement) override;
    void textFieldDidBeginEditing(const Ref<TextField>& field) override { _colorText(field); }
    void textFieldDidEndEditing(const Ref<TextField>& field) override { _colorText(field); }

private:
    bool _canBeRenamed() const;
    /// Takes back a name that can no longer be kept, also from the calendar after a refused save.
    void _giveUpRename();
    void _colorText(const Ref<TextField>& field) const;

    Ref<TableViewCell> _cell;
    bool _isEdited = false;
    /// The name that an existing calendar had before this field gave it one that is not saved yet, and that one.
    std::optional<std::pair<std::optional<std::string>, std::string>> _writtenTitle;
};

} // namespace vesprane
