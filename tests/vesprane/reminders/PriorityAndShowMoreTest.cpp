/*
 * Checks how a reminder's numeric priority is shown as a level, what number a chosen level stores,
 * and which rows wait behind Show More. The tests put a reminder in the store, open it with the
 * fixture's edit() and work the form by tapping visible text. Where a result must last, it is read
 * back through stored() after Done, not from the form.
 */
#include "ReminderTest.h"

namespace vesprane {
namespace {

using PriorityAndShowMore = ReminderTest;

TEST_F(PriorityAndShowMore, TheRowNamesTheLevelOfAnyPriority)
{
    // 4, 5 and 6 mark the edges: High reaches up to 4, 5 is Medium, and Low starts at 6.
    for (const auto& [priority, level] : std::vector<std::pair<int, const char*>>{
             {1, "High"}, {2, "High"}, {4, "High"}, {5, "Medium"}, {6, "Low"}, {9, "Low"}}) {
        SCOPED_TRACE(priority);
        edit(addReminder("Taxes", std::nullopt, [priority](ZvReminder& reminder) { reminder.setPriority(priority); }));
        EXPECT_TRUE(device.shows("Priority"));
        EXPECT_TRUE(device.shows(level));
    }
}

TEST_F(PriorityAndShowMore, AChosenLevelStoresItsPriorityWhenThePageEnds)
{
    struct Case {
        int before;
        const char* chosen;
        int after;
    };
    // Choosing a level stores one fixed number for it, even when the level stays the same: 3
    // already reads as High, yet choosing High turns it into 1. Leaving the page without a choice
    // keeps the 3.
    for (const Case& example : {Case{3, "Low", 9}, Case{3, "Medium", 5}, Case{9, "High", 1}, Case{5, "None", 0},
                                Case{3, "High", 1}, Case{3, nullptr, 3}}) {
        SCOPED_TRACE(example.chosen ? example.chosen : "nothing");
        const auto reminder =
            addReminder("Taxes", std::nullopt, [&](ZvReminder& reminder) { reminder.setPriority(example.before); });
        edit(reminder);
        finger.tap("Priority");
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        if (example.chosen) {
            finger.tap(example.chosen);
            EXPECT_EQ(navigation->viewControllers().size(), 2u);
            // The tap neither closes the page nor touches the reminder, so the old number must
            // still be there until goBack().
            EXPECT_EQ(reminder->priority(), example.before);
        }
        goBack();
        finger.tap("Done");
        EXPECT_EQ(stored(reminder)->priority(), example.after);
    }
}

TEST_F(PriorityAndShowMore, ShowMoreRevealsTheRowsThatTheCollapsedFormHides)
{
    addReminderList("Errands");
    const auto reminder = addReminder("Taxes");
    edit(reminder);
    EXPECT_FALSE(device.shows("Priority"));
    EXPECT_FALSE(device.shows("Notes"));
    EXPECT_FALSE(device.shows("List"));

    finger.tap("Show More");
    device.settle();
    EXPECT_EQ(editor->editItemVisibility(), EditItemVisibility::Expanded);
    EXPECT_TRUE(device.shows("Priority"));
    EXPECT_TRUE(device.shows("Notes"));
    EXPECT_TRUE(device.shows("List"));
    EXPECT_FALSE(device.shows("Show More"));

    finger.tap("Priority").tap("Medium");
    goBack();
    finger.tap("Done");
    EXPECT_EQ(stored(reminder)->priority(), 5);
}

TEST_F(PriorityAndShowMore, NoShowMoreWhenTheCollapsedFormShowsEverything)
{
    edit(addReminder("Taxes", std::nullopt, [](ZvReminder& reminder) {
        reminder.setPriority(1);
        reminder.setNotes("Forms");
    }));
    EXPECT_TRUE(device.shows("Priority"));
    EXPECT_TRUE(device.shows("Forms"));
    EXPECT_FALSE(device.shows("Show More"));
}

} // namespace
} // namespace vesprane
