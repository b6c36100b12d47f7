/*
 * Lets the user type an item's title, and its location where that is shown, straight into the rows
 * instead of on a page of its own. The item is a delegate of text fields: when typing starts or
 * stops in one, it reports the start or end of inline editing for the whole item. Each row pairs
 * its cell with a ShownText, and reset() drops both together.
 */
#pragma once

#include "vesprane/editor/items/InlineText.h"

#include <array>

namespace vesprane {

/// The fields for the title and, unless it is left out, the location.
class ZvCalendarItemTitleInlineEditItem final : public ZvCalendarItemEditItem, public TextFieldDelegate {
public:
    explicit ZvCalendarItemTitleInlineEditItem(bool showsLocation = true) : _showsLocation(showsLocation) {}

    void setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store) override;
    void reset() override { _rows = {}; }
    bool isInline() const override { return true; }
    int numberOfSubitemsInSubsection(int) override { return _showsLocation ? 2 : 1; }
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    bool saveAndDismissWithForce(bool force) override;

    void textFieldDidBeginEditing(const Ref<TextField>& field) override { beginInlineEditing(*this, field); }
    void textFieldDidEndEditing(const Ref<TextField>&) override { finishInlineEditing(*this); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>& field, TextRange range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldReturn(const Ref<TextField>& field) override;

private:
    struct Row {
        Ref<TableViewCell> cell;
        ShownText shown;

        std::optional<std::string> takeTypedText();
    };

    Ref<TableViewCell> _makeCell(int row);

    const bool _showsLocation;
    // Always two entries, even without a location; the second row is then kept out by
    // numberOfSubitemsInSubsection, which answers 1.
    std::array<Row, 2> _rows;
};

} // namespace vesprane
