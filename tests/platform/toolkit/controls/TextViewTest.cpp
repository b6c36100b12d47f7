/*
 * Drives a TextView on a test device with taps, keys and keyboard frames, then checks its text,
 * caret and heights. The first fixture holds an editable view that the tests show or measure
 * themselves. A second fixture derives from it, makes the view read-only, and records opened links
 * and taps that fall through to the view behind. One test bypasses the view and compares a
 * TextFlow edited piece by piece with one that received the final text at once.
 */
#include "platform/toolkit/controls/TextView.h"

#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/controls/text/TextFlow.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "support/device/DeviceTest.h"

#include <random>

namespace {

using namespace support;

// Stops at the first line end at or past `bytes`, so the result overshoots by less than one line.
// The numbers make the lines differ, and "é" takes two bytes in UTF-8, so byte and character
// counts differ too.
std::string paragraphs(std::size_t bytes)
{
    std::string text;
    for (int number = 0; text.size() < bytes; ++number)
        text += "Item " + std::to_string(number) + ": bring the slides, the café receipts and a charger\n";
    return text;
}

class TextViewEditing : public DeviceTest {
protected:
    Rect caretInWindow() const { return view->convertRectToView(view->caretRect(), nullptr); }

    Ref<TextView> view = make<TextView>(Rect(0, 100, 320, 200));
};

TEST_F(TextViewEditing, TheCaretKeepsItsColumnThroughAShortLine)
{
    device.show(view);
    // Typing leaves the caret at column 5 of the last line. The first Up is held to the end of the
    // line "0", yet the second returns to column 5, so "x" gives "00000x00".
    finger.tap(view).type("0000000\n0\n00000").pressKey(Key::Up).pressKey(Key::Up).type("x");
    // Home and End work on the short middle line here, so "y" and "z" land on either side of its
    // 0.
    finger.pressKey(Key::Down).pressKey(Key::Home).type("y").pressKey(Key::End).type("z");
    EXPECT_EQ(view->text(), "00000x00\ny0z\n00000");
}

TEST_F(TextViewEditing, ItsFittingSizeGrowsWithTheTextUpToTheHeightOffered)
{
    const float empty = view->sizeThatFits({200, kUnlimited}).height;
    view->setText("one");
    EXPECT_EQ(view->sizeThatFits({200, kUnlimited}).height, empty);
    // A trailing newline opens an empty last line, which already counts towards the height.
    view->setText("one\n");
    EXPECT_NEAR(view->sizeThatFits({200, kUnlimited}).height, empty + view->font().lineHeight(), 1);

    view->setText(paragraphs(1000));
    EXPECT_EQ(view->sizeThatFits({200, 150}).height, 150);
    // The view is 320 wide, so its content height is the reference for that width. At 200 the
    // lines wrap more often and need more height.
    EXPECT_EQ(view->sizeThatFits({320, kUnlimited}).height, view->contentSize().height);
    EXPECT_GT(view->sizeThatFits({200, kUnlimited}).height, view->contentSize().height);
}

TEST_F(TextViewEditing, TypingKeepsTheCaretAboveTheKeyboard)
{
    const auto form = make<ScrollView>();
    form->setContentSize({320, 900});
    // The view starts at 450, below the keyboard's top edge at 352, so scrolling the text inside
    // it can't be enough: the form has to scroll as well.
    view->setFrame({0, 450, 320, 400});
    form->addSubview(view);
    device.show(form);

    finger.tap(Point{100, 470});
    device.application().setKeyboardFrame({0, 352, 320, 216});
    device.settle();
    EXPECT_LE(caretInWindow().maxY(), 352);
    // The newlines push the caret down after the keyboard has settled, so the form must follow the
    // typing and not just the keyboard's arrival.
    finger.type("\n\n\n\n\n\n");
    EXPECT_LE(caretInWindow().maxY(), 352);
    EXPECT_GE(caretInWindow().y, 0);
}

TEST_F(TextViewEditing, AMegabyteCanBeEditedAtBothEndsAndScrollsWithoutJumps)
{
    const std::string text = paragraphs(1 << 20);
    view->setText(text);
    device.show(view);
    // Focus is taken without a tap, which would move the caret. It stands at the end after
    // setText, as the final text shows.
    view->becomeFirstResponder();
    finger.type("end");
    EXPECT_TRUE(view->frame().contains(caretInWindow()));

    // The paragraphs above get their real heights as they come into sight, which must not move what shows.
    const float caretY = caretInWindow().y;
    for (int step = 0; step < 20; ++step) {
        // Settling after every step lets layout catch up before the next one. Twenty steps of 300
        // points must lower the caret by 6000 in the window, however much the heights above it
        // were corrected.
        view->setContentOffset(view->contentOffset() - Point{0, 300});
        device.settle();
    }
    EXPECT_NEAR(caretInWindow().y, caretY + 6000, 2);

    // With these flags Home goes to the start of the whole text, not of the line.
    finger.pressKey(Key::Home, false, true).type("start");
    EXPECT_TRUE(view->frame().contains(caretInWindow()));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of a megabyte.
    EXPECT_TRUE(view->text() == "start" + text + "end");
}

TEST_F(TextViewEditing, EditsAcrossBlocksLeaveTheSameLinesAsSettingTheTextAnew)
{
    // The fixed seed repeats the same edits on every run.
    std::minstd_rand random(7);
    TextFlow edited;
    edited.setWidth(300);
    std::string expected;
    for (int step = 0; step < 40; ++step) {
        // The + 1 allows an edit at the very end and avoids a modulo by zero while the text is
        // empty.
        const std::size_t start = random() % (expected.size() + 1);
        const std::size_t length = std::min<std::size_t>(random() % 3000, expected.size() - start);
        std::string replacement;
        // Beyond 9000 bytes a step just deletes. Otherwise it inserts at most 199 lines of 13
        // bytes, 2587 in all, so the text stays under 11600 bytes.
        for (std::size_t lines = expected.size() > 9000 ? 0 : random() % 200; lines > 0; --lines)
            replacement += "a short line\n";
        expected.replace(start, length, replacement);
        edited.replace({start, length}, replacement, false);
    }
    TextFlow fresh;
    fresh.setWidth(300);
    fresh.setText(AttributedText(expected));

    // The indices below suit both flows only if the texts agree, so a mismatch ends the test here.
    ASSERT_EQ(edited.text(), expected);
    for (std::size_t index = 0; index <= expected.size(); index += 37) {
        EXPECT_NEAR(edited.caretRect(index).y, fresh.caretRect(index).y, 0.1);
        // Checks the round trip: the centre of a caret must lead back to the index it came from.
        EXPECT_EQ(edited.indexAtPoint(edited.caretRect(index).center()), index);
    }
}

class ReadOnlyText : public TextViewEditing {
protected:
    ReadOnlyText()
    {
        view->setEditable(false);
        view->setDataDetectorTypes(DataDetectorTypes::All);
        view->setText("https://example.org/agenda\nplain words");
        const auto row = make<View>();
        // The recognizer sits on the row that contains the view, so it counts the taps that the
        // text view lets through.
        row->addGestureRecognizer(make<TapGestureRecognizer>([this](const auto&) { ++tapsBehind; }));
        row->addSubview(view);
        device.show(row);
        setLinkOpener([this](const Url& url) { opened.push_back(url.absoluteString()); });
    }

    // Window points. The view begins at y = 100, so these fall 18 and 40 points below its top, on
    // the first and second line.
    static constexpr Point kOnLink{60, 118};
    static constexpr Point kOnPlainText{20, 140};
    std::vector<std::string> opened;
    int tapsBehind = 0;
};

TEST_F(ReadOnlyText, ATapOpensALinkAndOtherwiseGoesToTheViewBehind)
{
    // The third tap is level with the link but to the right of its text, so it counts as a tap
    // behind, like the one on plain words.
    finger.tap(kOnLink).tap(kOnPlainText).tap(Point{310, 118});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/agenda"});
    EXPECT_EQ(tapsBehind, 2);

    // This link comes from an attribute rather than from detection in the text.
    view->setAttributedText(AttributedText("Show in Mail", {.link = "message:42"}));
    finger.tap(kOnLink);
    EXPECT_EQ(opened.back(), "message:42");
}

TEST_F(ReadOnlyText, HoldingOffersCopyingButNeverEditing)
{
    // Holding selects the whole link for copying, and the release must not open it as a tap would.
    finger.press(kOnLink).hold(1s).release();
    device.settle();
    finger.tap("Copy");
    EXPECT_EQ(device.application().clipboardText(), "https://example.org/agenda");
    EXPECT_TRUE(opened.empty());

    // On plain text the hold selects the word under the finger, "plain". Typing and Backspace must
    // then leave that selection untouched.
    finger.press(kOnPlainText).hold(1s).release();
    EXPECT_FALSE(device.shows("Paste"));
    EXPECT_FALSE(device.application().textInputRect());
    finger.tap("Copy").type("x").pressKey(Key::Backspace);
    EXPECT_EQ(device.application().clipboardText(), "plain");
    EXPECT_EQ(view->text(), "https://example.org/agenda\nplain words");
}

} // namespace
