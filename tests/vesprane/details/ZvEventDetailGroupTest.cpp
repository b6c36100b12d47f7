/*
 * Pins down how a detail group turns a flat row number into an item and a subitem of it, by
 * counting through the subitems that its items report.
 */
#include "vesprane/details/items/ZvEventDetailGroup.h"

#include <gtest/gtest.h>

namespace vesprane {

namespace {

class Rows final : public ZvEventDetailItem {
public:
    explicit Rows(int count) : _count(count) {}
    int numberOfSubitems() override { return _count; }

private:
    int _count;
};

TEST(ZvEventDetailGroup, MapsEachRowToTheItemThatHoldsItAndStepsOverEmptyItems)
{
    // Counts of 1, 0 and 2 make three rows: row 0 belongs to items[0], rows 1 and 2 to items[2].
    const ZvEventDetailGroup::Items items{make<Rows>(1), make<Rows>(0), make<Rows>(2)};
    const auto group = make<ZvEventDetailGroup>(DetailSectionTag::Main);
    group->setItems(items);
    EXPECT_EQ(group->numberOfRows(), 3);

    struct Case {
        int row;
        Ref<ZvEventDetailItem> item;
        int subitem;
    };
    for (const auto& [row, item, subitem] : {Case{0, items[0], 0}, {1, items[2], 0}, {2, items[2], 1}}) {
        int found = -1;
        EXPECT_EQ(group->itemAtIndexSubitemIndex(row, &found), item) << row;
        EXPECT_EQ(found, subitem) << row;
    }
    // The nearest numbers outside the rows 0 to 2.
    for (const int row : {-1, 3})
        EXPECT_FALSE(group->itemAtIndex(row)) << row;
    EXPECT_EQ(group->defaultCellHeightForSubitemAtIndexForWidth(3, 320), 0);

    const auto attendees = make<ZvEventAttendeeDetailGroup>(DetailSectionTag::NoReply);
    attendees->setItems(items);
    // The attendee group has the first item at row 2, where the plain group has items[2].
    EXPECT_EQ(attendees->itemAtIndex(2), items[0]);
}

} // namespace

} // namespace vesprane
