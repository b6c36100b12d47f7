#pragma once

#include "vesprane/calendars/items/ZvCalendarEditItem.h"

namespace vesprane {

/// The list of colours for a calendar. A colour from outside the palette is listed last, and is kept while checked.
class ZvCalendarColorEditItem final : public ZvCalendarEditItem {
public:
    void setCalendarStore(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& store) override;
    /// A colour that the user has chosen stays.
    void reset() override;
    int numberOfSubitems() override { return static_cast<int>(cells().size()); }
    std::string headerTitle() override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override { return cells().at(index); }
    void calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>& editor, int index) override;
    bool saveStateToCalendar(const Ref<ZvCalendar>& calendar) override;

private:
    const std::vector<Ref<TableViewCell>>& cells();
    Ref<TableViewCell> _cellForColor(const std::optional<Color>& color) const;
    void _check(std::size_t row);

    std::vector<Ref<TableViewCell>> _cells;
    std::size_t _checkedRow = 0;
    bool _isEdited = false;
};

} // namespace vesprane
