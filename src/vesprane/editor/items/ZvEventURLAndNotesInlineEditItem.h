#pragma once

#include "vesprane/editor/ZvEventEditItem.h"

#include <array>

namespace vesprane {

/// The link and the notes in one section. Each row is an item of its own, which reports to the editor as itself.
class ZvEventURLAndNotesInlineEditItem final : public ZvEventEditItem {
public:
    ZvEventURLAndNotesInlineEditItem();

    void setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store) override;
    void reset() override;
    void setDelegate(Weak<ZvCalendarItemEditItemDelegate> delegate) override;
    void setSelectedResponder(const Ref<Responder>& responder) override;
    bool isInline() const override { return true; }
    int numberOfSubitemsInSubsection(int) override { return static_cast<int>(_rows.size()); }
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    bool saveAndDismissWithForce(bool force) override;

private:
    bool _hasRow(int row) const { return row >= 0 && row < std::ssize(_rows); }

    const std::array<Ref<ZvEventEditItem>, 2> _rows;
};

} // namespace vesprane
