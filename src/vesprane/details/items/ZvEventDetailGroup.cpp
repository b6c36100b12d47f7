/*
 * Joins the rows of several items into one section. A row of the section is turned into an item
 * and that item's own row by itemAtIndexSubitemIndex, on which the cell, height and page lookups
 * all rest. The counts are asked of the items each time, so a change in an item shows at once.
 */
#include "vesprane/details/items/ZvEventDetailGroup.h"

#include "platform/foundation/text/Strings.h"

namespace vesprane {

ZvEventDetailGroup::ZvEventDetailGroup(DetailSectionTag tag, std::string headerTitle)
    : _tag(tag), _headerTitle(std::move(headerTitle))
{
}

int ZvEventDetailGroup::numberOfRows() const
{
    int count = 0;
    for (const auto& item : _items)
        count += item->numberOfSubitems();
    return count;
}

Ref<ZvEventDetailItem> ZvEventDetailGroup::itemAtIndexSubitemIndex(int row, int* subitemIndex) const
{
    for (const auto& item : _items) {
        const int count = item->numberOfSubitems();
        if (row >= 0 && row < count) {
            if (subitemIndex)
                *subitemIndex = row;
            return item;
        }
        // Makes the row relative to the next item. With items of 1, 2 and 1 rows, row 2 becomes 1
        // after the first item and is the second row of the second. Row 4 passes them all and
        // gives null, as does a negative row; subitemIndex is then left untouched.
        row -= count;
    }
    return nullptr;
}

Ref<TableViewCell> ZvEventDetailGroup::cellForSubitemAtIndex(int row) const
{
    int index = 0;
    // Calls the lookup directly and not the virtual itemAtIndex, so a subclass that overrides the
    // latter does not change which cell is shown.
    const auto item = itemAtIndexSubitemIndex(row, &index);
    return item ? item->cellForSubitemAtIndex(index) : nullptr;
}

float ZvEventDetailGroup::defaultCellHeightForSubitemAtIndexForWidth(int row, float width) const
{
    int index = 0;
    const auto item = itemAtIndexSubitemIndex(row, &index);
    return item ? item->defaultCellHeightForSubitemAtIndexForWidth(index, width) : 0;
}

bool ZvEventDetailGroup::hasSubitemForIndexPathRow(int row) const
{
    int index = 0;
    const auto item = itemAtIndexSubitemIndex(row, &index);
    return item && item->hasDetailViewControllerAtIndex(index);
}

std::string ZvEventDetailGroup::description() const
{
    std::vector<std::string> descriptions;
    for (const auto& item : _items)
        descriptions.push_back(item->description());
    return "(" + join(descriptions, ", ") + ")";
}

} // namespace vesprane
