/*
 * Follows typed text from the title and notes rows to the stored reminder: row heights, trimming,
 * the default title, and what happens to unsaved text when the form reloads or changes its
 * reminder. Most tests open the form with edit(), type through the finger helper and compare
 * stored() after Done. The device must settle before a height is read after a line was added or
 * removed. The last test uses a title item directly, without a form.
 */
#include "ReminderTest.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/reminders/ZvExpandingTextView.h"
#include "vesprane/reminders/ZvReminderTitleInlineEditItem.h"

namespace vesprane {
namespace {

using TextRows = ReminderTest;
using enum EditorAction;

// Keys under which the counting function from installUsageCounters() adds its values;
// usageCounts() returns them by these names.
constexpr const char* kTitleChanges = "com.norvale.reminders.titlechange";
constexpr const char* kActionRemovals = "com.norvale.reminders.actionremoval";

TEST_F(TextRows, TheTitleRowGrowsLineByLineAndItsTextReachesTheStore)
{
    edit(newReminder());
    const float oneLine = rowHeight(0);
    // Typed without a tap first, so the title row of a new reminder must already have the focus.
    finger.type("Buy");
    EXPECT_EQ(rowHeight(0), oneLine);

    finger.pressKey(Key::Return).type("milk");
    device.settle();
    const float twoLines = rowHeight(0);
    EXPECT_GT(twoLines, oneLine + 10);
    const auto textView = device.viewOfClass<ZvExpandingTextView>();
    // The row must have grown enough to show both lines; one point of difference is allowed.
    EXPECT_LE(textView->contentSize().height, device.visibleRectOf(textView).height + 1);

    // Five strokes: four for "milk" and one for the line break, which leaves "Buy" and the height
    // of one line.
    finger.pressKey(Key::Backspace).pressKey(Key::Backspace).pressKey(Key::Backspace).pressKey(Key::Backspace);
    finger.pressKey(Key::Backspace);
    device.settle();
    EXPECT_EQ(rowHeight(0), oneLine);

    finger.type("\nmilk\n\n").tap("Done");
    EXPECT_EQ(host->actions, Actions{Saved});
    ASSERT_TRUE(stored(editor->reminder()));
    // Saving trims the empty lines at the end but keeps the break inside the title.
    EXPECT_EQ(stored(editor->reminder())->title(), "Buy\nmilk");
}

TEST_F(TextRows, OnlyARealChangeOfTheTitleIsCountedAndDropsTheAction)
{
    installUsageCounters();
    struct Case {
        const char* typed;
        const char* title;
        int changes;
    };
    // Trimming turns the first input back into "Call Ada", so nothing counts as changed and the
    // action stays. The exclamation mark is a real change: it is counted once and the action is
    // dropped.
    for (const Case& example : {Case{"  \n", "Call Ada", 0}, Case{"!", "Call Ada!", 1}}) {
        SCOPED_TRACE(example.typed);
        const auto reminder = addReminder(
            "Call Ada", std::nullopt, [](ZvReminder& reminder) { reminder.setAction(Url::parse("tel:+15550100")); });
        // The counters are installed once and keep adding over both rounds, so a round is judged
        // by its difference from this snapshot.
        const auto before = usageCounts();
        edit(reminder);
        finger.tap("Call Ada").type(example.typed).tap("Done");

        const auto after = usageCounts();
        EXPECT_EQ(stored(reminder)->title(), example.title);
        EXPECT_EQ(stored(reminder)->action().has_value(), example.changes == 0);
        EXPECT_EQ(after.count(kTitleChanges) ? after.at(kTitleChanges) : 0,
                  (before.count(kTitleChanges) ? before.at(kTitleChanges) : 0) + example.changes);
        // Compared without a snapshot: the first round must leave the count at 0, so the second
        // can expect exactly 1.
        EXPECT_EQ(after.count(kActionRemovals) ? after.at(kActionRemovals) : 0, example.changes == 0 ? 0 : 1);
    }
}

TEST_F(TextRows, ABlankTitleIsSavedAsTheDefaultOne)
{
    edit(newReminder());
    EXPECT_TRUE(device.shows("Title"));
    // White space is enough to hide the placeholder, though it is not enough to make a title:
    // saving replaces it with "New Reminder".
    finger.type(" \n ");
    EXPECT_FALSE(device.shows("Title"));
    finger.tap("Done");
    EXPECT_EQ(host->actions, Actions{Saved});
    EXPECT_EQ(stored(editor->reminder())->title(), "New Reminder");
}

TEST_F(TextRows, NotesKeepTheirWhiteSpaceAndShowCollapsedOnlyWhenThereAreSome)
{
    const auto bare = addReminder("Bare");
    edit(bare);
    EXPECT_FALSE(device.shows("Notes"));

    const auto noted = addReminder("Noted", std::nullopt, [](ZvReminder& reminder) { reminder.setNotes("first"); });
    edit(noted);
    ASSERT_TRUE(device.shows("Notes"));
    // In this collapsed form the notes are in the last section but one. The index is taken once,
    // before typing, and used again for the taller row.
    const int notesSection = editor->tableView()->numberOfSections() - 2;
    const float oneLine = rowHeight(notesSection);
    finger.tap("first").pressKey(Key::End).type("\n  second  ");
    device.settle();
    EXPECT_GT(rowHeight(notesSection), oneLine + 10);
    finger.tap("Done");
    // Unlike the title, the notes are not trimmed: the two spaces before and after "second" are
    // stored.
    EXPECT_EQ(stored(noted)->notes(), "first\n  second  ");
}

TEST_F(TextRows, TheRowBeingTypedKeepsItsTextWhenTheFormReloads)
{
    struct Case {
        const char* row;
        const char* zone;
        const char* title;
        const char* notes;
    };
    // One round types in the title and the other in the notes, while the untouched row must keep
    // its stored text. The zones differ, so the second round is again a change of zone and causes
    // a reload.
    for (const Case& example :
         {Case{"Buy", "Europe/Paris", "Buy milk", "first"}, Case{"first", "Asia/Tokyo", "Buy", "first milk"}}) {
        SCOPED_TRACE(example.row);
        const auto reminder =
            addReminder("Buy", std::nullopt, [](ZvReminder& reminder) { reminder.setNotes("first"); });
        edit(reminder);
        finger.tap(example.row).pressKey(Key::End).type(" milk");
        // The form reloads every row when the zone changes.
        device.environment().setTimeZone(example.zone);
        device.settle();
        // Checked before Done, while the typed text is not yet in the store.
        EXPECT_TRUE(device.shows(std::string(example.row) + " milk"));

        finger.tap("Done");
        EXPECT_EQ(stored(reminder)->title(), example.title);
        EXPECT_EQ(stored(reminder)->notes(), example.notes);
    }
}

TEST_F(TextRows, TypingForOneReminderIsNotGivenToTheNextThatTheHostShows)
{
    const auto first = addReminder("Buy");
    const auto next = addReminder("Call Ada");
    edit(first);
    finger.tap("Buy").pressKey(Key::End).type(" milk");
    // Changes the reminder on the screen already showing, with text still being typed, instead of
    // opening a new one with edit().
    screen->setReminder(next);
    device.settle();
    EXPECT_TRUE(device.shows("Call Ada"));
    EXPECT_FALSE(device.shows("Buy milk"));

    finger.tap("Done");
    EXPECT_EQ(stored(next)->title(), "Call Ada");
    // The unsaved " milk" is dropped: it must reach neither the reminder it was typed for nor the
    // one shown now.
    EXPECT_EQ(stored(first)->title(), "Buy");
}

TEST_F(TextRows, TheTitleAndTheNotesGrowWithTheTextLikeTheRowsAroundThem)
{
    // Set before the form is built, so this covers the size that the rows start with.
    device.application().setTextSize(TextSize::Largest);
    edit(addReminder("Passport", std::nullopt, [](ZvReminder& reminder) { reminder.setNotes("photos"); }));
    // The label of the ordinary Notes row serves as the measure, so the test does not depend on a
    // particular point size.
    const Font rowFont = device.viewWithText("Notes")->enclosing<TableViewCell>()->textLabel()->font();
    const auto textViews = device.viewsOfClass<ZvExpandingTextView>();
    // One view for the title and one for the notes; without this check the loop could pass with a
    // row absent.
    ASSERT_EQ(textViews.size(), 2u);
    for (const auto& textView : textViews)
        EXPECT_EQ(textView->font(), rowFont) << textView->text();
}

TEST_F(TextRows, ARowRefusesAnEvent)
{
    const auto item = make<ZvReminderTitleInlineEditItem>();
    // An event is refused with an exception at the call itself. The item stays usable afterwards,
    // as the same one then accepts a reminder.
    EXPECT_THROW(item->setCalendarItemStore(newEvent("Lunch", today(12)), store), PreconditionFailure);
    item->setCalendarItemStore(newReminder(), store);
    EXPECT_TRUE(item->reminder());
}

} // namespace
} // namespace vesprane
