/*
 * Types, taps and drags in a text field and a search bar on a simulated device, then compares the
 * text, the selection and a log of delegate calls. Recorder is the delegate of both and appends a
 * word for the calls it logs, so one string shows which came and in what order. Through allows and
 * textToSet a test refuses an edit or replaces the text from inside the callback. The fixture
 * shows the field without focus, and edit gives it a text and the focus before keys arrive.
 */
#include "platform/toolkit/controls/TextField.h"

#include "platform/toolkit/controls/SearchBar.h"
#include "platform/toolkit/controls/text/SelectionHandle.h"
#include "support/device/DeviceTest.h"

namespace {

using namespace support;

class Recorder : public Object, public TextFieldDelegate, public SearchBarDelegate {
public:
    void textFieldDidBeginEditing(const Ref<TextField>&) override { log += "begin "; }
    void textFieldDidEndEditing(const Ref<TextField>&) override { log += "end "; }
    void textFieldClearButtonPressed(const Ref<TextField>&) override { log += "cleared "; }
    bool textFieldShouldReturn(const Ref<TextField>&) override { return allows; }
    bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>& field, TextRange,
                                                                 const std::string&) override
    {
        // Logged before the answer, so a refused change counts as well. The text is replaced while
        // the field is still waiting for that answer.
        log += "change ";
        if (textToSet)
            field->setText(*textToSet);
        return allows;
    }
    // An empty text leaves just its space, which shows in the log as two spaces in a row.
    void searchBarTextDidChange(const Ref<SearchBar>&, const std::string& text) override { log += text + " "; }
    void searchBarCancelButtonClicked(const Ref<SearchBar>&) override { log += "cancel "; }

    std::string log;
    bool allows = true;
    std::optional<std::string> textToSet;
};

class TextFieldEditing : public DeviceTest {
protected:
    TextFieldEditing()
    {
        field->setDelegate(recorder);
        device.show(field);
    }

    void edit(std::string_view text)
    {
        // The tests that use this count on the caret standing behind the last character once the
        // field has the focus.
        field->setText(text);
        field->becomeFirstResponder();
        device.settle();
    }

    std::string selectedText() const
    {
        // substr counts bytes, so the selected range is taken as a byte offset and a byte length.
        return field->text().substr(field->selectedRange().location, field->selectedRange().length);
    }

    Ref<Recorder> recorder = make<Recorder>();
    Ref<TextField> field = make<TextField>(Rect(10, 200, 300, 44));
};

TEST_F(TextFieldEditing, ReportsThePersonsDoingsInOrderAndNoneOfTheCodes)
{
    field->setPlaceholder("Title");
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("");
    finger.tap("Title").type("ab");
    EXPECT_FALSE(device.shows("Title"));
    finger.tap("Clear Text").type("c\n");
    field->setText("d");
    // The letters a and b give two changes, the clear button a change and then cleared, and c the
    // last change. The line break ends the editing without a change, and setText adds nothing.
    EXPECT_EQ(recorder->log, "begin change change change cleared change end ");
    EXPECT_FALSE(device.shows("Clear Text"));
}

TEST_F(TextFieldEditing, TheDelegateMayRefuseOrReplaceTheText)
{
    edit("a rather long text");
    recorder->allows = false;
    // Both answers are no: the x is not inserted, and the line break does not end the editing.
    finger.type("x\n");
    EXPECT_EQ(field->text(), "a rather long text");
    EXPECT_TRUE(field->isEditing());

    recorder->allows = true;
    recorder->textToSet = "b";
    finger.type("x");
    // The delegate allowed the change, yet the x is not added to the text it has set itself.
    EXPECT_EQ(field->text(), "b");
}

TEST_F(TextFieldEditing, DeletesWhatAPersonSeesAsOneCharacter)
{
    for (const std::string character : {"e\u0301", "👩‍👩‍👧", "🇳🇴", "한", "\r\n"}) {
        edit("a" + character + character + "z");
        // Left puts the caret before the z, and Backspace takes the second copy. The next Left
        // must step over the whole first copy for Delete to remove it; a step by single code
        // points would leave parts behind.
        finger.pressKey(Key::Left).pressKey(Key::Backspace).pressKey(Key::Left).pressKey(Key::Delete);
        EXPECT_EQ(field->text(), "az") << character;
    }
    edit("lunch with  Ada ");
    // With the last flag set, Backspace takes the trailing space together with the word before it,
    // but leaves the two spaces in front.
    finger.pressKey(Key::Backspace, false, true);
    EXPECT_EQ(field->text(), "lunch with  ");
}

TEST_F(TextFieldEditing, CutsAndPastesAndKeepsToOneLine)
{
    edit("one two");
    // The first key selects the last word, so "two" is cut and put in again at the start.
    finger.pressKey(Key::Left, true, true).pressKey(Key::Cut).pressKey(Key::Home).pressKey(Key::Paste);
    EXPECT_EQ(field->text(), "twoone ");

    device.application().setClipboardText("a\r\nb\nc\xFF");
    finger.pressKey(Key::SelectAll).pressKey(Key::Paste);
    // The pair \r\n becomes a single space, just like \n alone. The byte FF is not valid UTF-8 and
    // turns into the replacement character.
    EXPECT_EQ(field->text(), "a b c\uFFFD");
}

TEST_F(TextFieldEditing, ACompositionIsReplacedUntilItIsFinishedOrTheFocusGoes)
{
    Application& application = device.application();
    edit("at ");
    // Each kana takes three bytes in UTF-8, so 6 and 15 are the byte lengths of the two texts. The
    // second composition replaces the first instead of following it.
    application.handleComposition("とう", 6);
    application.handleComposition("とうきょう", 15);
    EXPECT_EQ(field->text(), "at とうきょう");
    application.handleText("東京");
    application.handleComposition("えき", 6);
    // An empty composition takes away the unfinished text and leaves what was committed before.
    application.handleComposition("", 0);
    EXPECT_EQ(field->text(), "at 東京");

    finger.pressKey(Key::SelectAll);
    // With no composition under way, an empty one must not delete the selected text.
    application.handleComposition("", 0);
    EXPECT_EQ(field->text(), "at 東京");

    application.handleComposition("え", 3);
    // The composition has replaced the selected text. Losing the focus turns it into ordinary
    // text, so the next character follows it instead of replacing it.
    field->resignFirstResponder();
    field->becomeFirstResponder();
    finger.type("!");
    EXPECT_EQ(field->text(), "え!");
}

TEST_F(TextFieldEditing, AFingerSelectsStretchesAndCuts)
{
    field->setText("alpha beta gamma delta");
    finger.doubleTap(Point{75, 222});
    EXPECT_EQ(selectedText(), "beta");

    // The distance is measured in the field's own font, so the handle ends right behind "gamma"
    // whatever the font's widths are.
    finger.press(device.viewOfClass<SelectionHandle>()).moveBy(measureText(" gamma", field->font()).width, 0).release();
    EXPECT_EQ(selectedText(), "beta gamma");
    finger.tap("Cut");
    // The spaces on both sides of the cut words stay, hence two in a row.
    EXPECT_EQ(field->text(), "alpha  delta");
    EXPECT_EQ(device.application().clipboardText(), "beta gamma");

    finger.press(Point{11, 222}).hold(1s).release();
    EXPECT_TRUE(device.shows("Paste"));
    finger.tap(Point{160, 500});
    EXPECT_FALSE(device.shows("Paste"));
}

TEST_F(TextFieldEditing, ALongTextScrollsUnderTheCaret)
{
    edit(std::string(200, 'm') + " end");
    // The field spans x 10 to 310, so this tap is at its right edge. It can land behind the 200
    // letters only if the text has scrolled to its end.
    finger.tap(Point{305, 222}).type("!");
    EXPECT_GT(field->text().find('!'), 200U);
    // Home scrolls back to the start, so a tap 50 from the left edge falls among the first few
    // letters.
    finger.pressKey(Key::Home).tap(Point{60, 222});
    EXPECT_LT(field->selectedRange().location, 6U);
}

TEST_F(TextFieldEditing, ADisabledFieldLosesTheFocusAndCannotBeTapped)
{
    edit("fixed");
    field->setEnabled(false);
    finger.tap(field).type("x");
    // Disabling reports the end of editing, and the tap brings no second begin.
    EXPECT_EQ(recorder->log, "begin end ");
    EXPECT_EQ(field->text(), "fixed");
}

TEST_F(TextFieldEditing, ASearchBarReportsEachTextAndItsCancelButton)
{
    const auto bar = make<SearchBar>();
    bar->sizeToFit();
    bar->setDelegate(recorder);
    device.show(bar);
    EXPECT_FALSE(device.shows("Cancel"));

    bar->setShowsCancelButtonAnimated(true, true);
    device.settle();
    finger.tap("Search").type("os").tap("Clear Text").tap("Cancel").pressKey(Key::Escape);
    // Typing reports "o" and "os", clearing reports an empty text, and Escape counts as a second
    // cancel.
    EXPECT_EQ(recorder->log, "o os  cancel cancel ");
}

} // namespace
