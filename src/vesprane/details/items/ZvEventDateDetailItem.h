#pragma once

#include "platform/foundation/dates/Date.h"
#include "vesprane/core/cells/ZvCellShortener.h"
#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// The event's start and end in a row of their own, for a screen without the header.
class ZvEventDateDetailItem final : public SingleRowDetailItem, public ZvCellShortener {
public:
    void setEventStore(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store) override;
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;

    void shortenCell(const Ref<TableViewCell>& cell) override;

private:
    Ref<TableViewCell> makeCell() override;

    Date _startDate;
    Date _endDate;
};

} // namespace vesprane
