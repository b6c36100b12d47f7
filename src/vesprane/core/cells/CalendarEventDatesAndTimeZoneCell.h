#pragma once

#include "vesprane/core/cells/PreferencesDoubleTwoPartValueCell.h"

namespace vesprane {

/// An event's start, end and time zone, stacked from the top of one cell.
class CalendarEventDatesAndTimeZoneCell : public PreferencesDoubleTwoPartValueCell {
public:
    using PreferencesDoubleTwoPartValueCell::PreferencesDoubleTwoPartValueCell;

    Ref<Label> textLabel3();
    Ref<Label> detailLabel3();

    void layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value) override;

protected:
    void _layoutSubviewsCore() override;

private:
    Ref<Label> _textLabel3;
    Ref<Label> _detailLabel3;
};

} // namespace vesprane
