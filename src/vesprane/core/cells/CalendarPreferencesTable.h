#pragma once

#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A table that is always grouped.
class CalendarPreferencesTable : public TableView {
public:
    explicit CalendarPreferencesTable(const Rect& frame = {}) : TableView(frame, TableViewStyle::Grouped) {}
};

} // namespace vesprane
