/*
 * Checks that the fonts, colours and margins of a host's style provider reach the form and the
 * pages opened from it, and that the form has its own values without one. Each test opens the same
 * reminder twice, first plain and then with OwnLook, and compares the two. Views are looked up
 * again after the second edit(), since that call builds a new screen, editor and navigation
 * controller.
 */
#include "ReminderTest.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "vesprane/reminders/ZvExpandingTextView.h"

namespace vesprane {
namespace {

/// A host with a look of its own for the reminder form.
class OwnLook final : public ZvStyleProvider {
public:
    std::optional<Color> backgroundColor() const override { return Color::rgb(0.9f, 0.95f, 0.8f); }
    std::optional<float> editorTableViewTopMargin() const override { return 30; }
    // 15 differs from both plain sizes checked below, 17 for the title and 14 for Show More, so a
    // match proves that the provider was asked.
    std::optional<Font> defaultTextFont() const override { return Font::system(15); }
    std::optional<Color> defaultTextColor() const override { return Color::rgb(0.2f, 0.2f, 0.5f); }
    std::optional<Font> editorTitleFont() const override { return Font::boldSystem(20); }
    std::optional<float> editorTitleVerticalPadding() const override { return 12; }
    std::optional<float> editorNotesVerticalPadding() const override { return 6; }
};

class ReminderStyle : public ReminderTest {
protected:
    // Finds the first text view whose whole text equals the given one. If there is none, the
    // failure is recorded without stopping the test, and the result is null.
    Ref<ZvExpandingTextView> textViewShowing(std::string_view text)
    {
        for (const auto& view : device.viewsOfClass<ZvExpandingTextView>()) {
            if (view->text() == text)
                return view;
        }
        ADD_FAILURE() << "no text view shows " << text;
        return nullptr;
    }
};

TEST_F(ReminderStyle, AHostsLookReachesTheFormAndItsPages)
{
    const auto look = make<OwnLook>();
    const auto reminder = addReminder("Pay rent", today(9), [](ZvReminder& reminder) { reminder.setNotes("Cash"); });

    edit(reminder);
    // Measured before the second edit(), because rowHeight() reads whichever editor is current.
    const float plainTitleHeight = rowHeight(0);
    const auto plainTitle = textViewShowing("Pay rent");
    EXPECT_EQ(plainTitle->font(), Font::system(17));
    EXPECT_EQ(as<Label>(device.viewWithText("Show More"))->font(), Font::system(14));

    edit(reminder, look);
    EXPECT_EQ(editor->tableView()->backgroundColor(), *look->backgroundColor());
    EXPECT_EQ(editor->tableViewHeightForHeaderInSection(editor->tableView(), 0), 30);
    const auto title = textViewShowing("Pay rent");
    EXPECT_EQ(title->font(), Font::boldSystem(20));
    EXPECT_EQ(title->textColor(), *look->defaultTextColor());
    // The padding of 12 applies above and below, hence 24 in all. The row may grow by more, since
    // the 20-point bold font is also taller than the plain 17-point one.
    EXPECT_GE(rowHeight(0), plainTitleHeight + 2 * 12);
    EXPECT_EQ(textViewShowing("Cash")->font(), Font::system(15));
    EXPECT_EQ(as<Label>(device.viewWithText("Show More"))->font(), Font::system(15));

    finger.tap("Due");
    EXPECT_EQ(as<Label>(device.viewWithText("Due"))->textColor(), *look->defaultTextColor());
    // Switching the due date off greys its label; switching it on again must bring back the host's
    // colour, not a default one.
    finger.tap(device.viewsOfClass<Switch>().front());
    EXPECT_EQ(as<Label>(device.viewWithText("Due"))->textColor(), Color::lightGray());
    finger.tap(device.viewsOfClass<Switch>().front());
    EXPECT_EQ(as<Label>(device.viewWithText("Due"))->textColor(), *look->defaultTextColor());
    goBack();

    finger.tap("Show More");
    device.settle();
    finger.tap("Priority");
    // The priority page is a separate view controller, so it has to be handed the look as well.
    EXPECT_EQ(as<Label>(device.viewWithText("Medium"))->font(), Font::system(15));
    EXPECT_EQ(as<Label>(device.viewWithText("Medium"))->textColor(), *look->defaultTextColor());
}

TEST_F(ReminderStyle, WithoutALookTheNotesHaveNoPadding)
{
    const auto reminder =
        addReminder("Pay rent", std::nullopt, [](ZvReminder& reminder) { reminder.setNotes("Cash"); });
    edit(reminder);
    const auto notes = textViewShowing("Cash");
    EXPECT_EQ(notes->frame().y, 0);
    edit(reminder, make<OwnLook>());
    // The same notes now start 6 points lower, which is the provider's padding for notes.
    EXPECT_EQ(textViewShowing("Cash")->frame().y, 6);
}

} // namespace
} // namespace vesprane
