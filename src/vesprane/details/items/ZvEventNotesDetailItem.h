#pragma once

#include "vesprane/details/items/ZvEventDetailItem.h"

namespace vesprane {

class ZvEventDetailNotesCell;

/// The event's notes, and a second row that opens all of them when they are cut.
class ZvEventNotesDetailItem final : public ZvEventDetailItem {
public:
    void reset() override;
    bool configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview) override;
    int numberOfSubitems() override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;
    bool hasDetailViewControllerAtIndex(int index) override { return _isShowAllRow(index); }
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index) override;

private:
    /// Laid out for the row width.
    const Ref<ZvEventDetailNotesCell>& _notesCell();
    bool _isShowAllRow(int index) { return index > 0 && numberOfSubitems() > 1; }

    Ref<ZvEventDetailNotesCell> _cell;
    std::optional<float> _laidOutWidth;
    Ref<TableViewCell> _showAllCell;
};

} // namespace vesprane
