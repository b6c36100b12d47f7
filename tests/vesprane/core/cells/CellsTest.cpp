/*
 * Lays out table cells and small views on a test device and checks frames, visible texts and
 * requests to shorten a value. Cells get their title and the fixture's shortener from one helper;
 * when a value is too wide, the cell calls the shortener during layout, the test's own function
 * changes the text, and the new text is laid out again. Changes made after a cell is shown need a
 * settle before its frames are read.
 */
#include "support/device/DeviceTest.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/core/cells/CalendarEventDatesAndTimeZoneCell.h"
#include "vesprane/core/cells/CalendarEventEditedByCell.h"
#include "vesprane/core/cells/CalendarNotesCell.h"
#include "vesprane/core/cells/PreferencesDeleteButtonView.h"
#include "vesprane/core/cells/PreferencesMultiLineCell.h"
#include "vesprane/core/cells/PreferencesValueCell.h"
#include "vesprane/core/cells/SingleToolbarItemContainerView.h"
#include "vesprane/core/cells/SubtitleCellWithAdditionalDetail.h"
#include "vesprane/core/cells/ZvStrikethroughLabel.h"
#include "vesprane/core/cells/ZvTextViewWithLabelTextMetrics.h"

namespace {

using namespace vesprane;

constexpr const char* kLongDate = "Wednesday, the thirtieth of September 2026";

// The request is counted before shorten runs, and the default does nothing, so a cell can ask
// without getting a shorter text.
class Shortener : public Object, public ZvCellShortener {
public:
    void shortenCell(const Ref<TableViewCell>&) override
    {
        ++requests;
        shorten();
    }

    std::function<void()> shorten = [] {};
    int requests = 0;
};

class Cells : public support::DeviceTest {
protected:
    // The check for setShortener is made at compile time, so a cell type without it can be built
    // here too and is simply left without a shortener.
    template <class Cell>
    Ref<Cell> cellTitled(std::string_view title, float height = 44)
    {
        const auto cell = make<Cell>();
        cell->setFrameSize({320, height});
        cell->textLabel()->setText(title);
        if constexpr (requires { cell->setShortener(shortener); })
            cell->setShortener(shortener);
        return cell;
    }

    Ref<Shortener> shortener = make<Shortener>();
};

TEST_F(Cells, AValueThatDoesNotFitIsShortenedOnceAndLaidOutAgain)
{
    const auto cell = cellTitled<PreferencesValueCell>("Repeat");
    cell->detailTextLabel()->setText(kLongDate);
    shortener->shorten = [&] { cell->detailTextLabel()->setText("Sep 30"); };
    device.show(cell);
    EXPECT_EQ(shortener->requests, 1);
    EXPECT_EQ(cell->detailTextLabel()->frame().width, cell->detailTextLabel()->intrinsicContentSize().width);
}

TEST_F(Cells, OnlyAValueOfTwoPartsAsksToBeShortened)
{
    const auto cell = cellTitled<PreferencesTwoPartValueCell>("Starts");
    const auto value = cell->twoPartTextLabel();
    value->setTextPart1(kLongDate);
    shortener->shorten = [&] { value->setTextPart1("Sep 30"); };
    device.show(cell);
    // A single part that is too wide causes no request; only with a second part beside it does the
    // cell ask.
    EXPECT_EQ(shortener->requests, 0);

    value->setTextPart1Part2(kLongDate, "9:00 AM");
    device.settle();
    EXPECT_EQ(shortener->requests, 1);
    EXPECT_EQ(value->frame().size(), value->idealSize());
    EXPECT_EQ(value->frame().maxX(), 305);
    EXPECT_EQ(cell->textLabel()->frame().width, cell->textLabel()->intrinsicContentSize().width);

    // With the fixture's shortener gone nobody replaces the long date, so the value must make do
    // with less than its ideal width.
    shortener = nullptr;
    value->setTextPart1(kLongDate);
    device.settle();
    EXPECT_LT(value->frame().width, value->idealSize().width);
}

TEST_F(Cells, AnEmptyTitleLeavesAndALongOneIsCutAtItsLineLimit)
{
    const auto cell = cellTitled<PreferencesTwoPartValueCell>("", 80);
    cell->twoPartTextLabel()->setTextPart1("Never");
    device.show(cell);
    EXPECT_FALSE(cell->textLabel()->superview());

    cell->textLabel()->setText(std::string(kLongDate) + " and " + kLongDate);
    cell->textLabel()->setNumberOfLines(2);
    cell->setNeedsLayout();
    device.settle();
    EXPECT_TRUE(cell->textLabel()->superview());
    EXPECT_EQ(cell->textLabel()->frame().height, 2 * measureText("A", cell->textLabel()->font()).height);
    EXPECT_LE(cell->textLabel()->frame().maxX(), cell->twoPartTextLabel()->frame().x);
}

TEST_F(Cells, TwoRowsHugTheEdgesAndThreeAreStacked)
{
    // Showing the cell comes last because it triggers the layout; the three-row cell gets its
    // third row's texts before fill for the same reason.
    const auto fill = [this](const Ref<PreferencesDoubleTwoPartValueCell>& cell) {
        cell->twoPartTextLabel()->setTextPart1Part2("Sep 30", "9:00 AM");
        cell->textLabel2()->setText("Ends");
        cell->twoPartTextLabel2()->setTextPart1("10:00 AM");
        device.show(cell);
    };
    const auto two = cellTitled<PreferencesDoubleTwoPartValueCell>("Starts", 90);
    fill(two);
    EXPECT_EQ(two->twoPartTextLabel()->frame().y, 9);
    EXPECT_EQ(two->twoPartTextLabel2()->frame().maxY(), 81);

    const auto three = cellTitled<CalendarEventDatesAndTimeZoneCell>("Starts", 120);
    three->textLabel3()->setText("Time Zone");
    three->detailLabel3()->setText("Oslo");
    fill(three);
    EXPECT_EQ(three->textLabel2()->frame().y, three->textLabel()->frame().maxY() + 5);
    EXPECT_EQ(three->detailLabel3()->frame().y, three->twoPartTextLabel2()->frame().maxY() + 5);
    EXPECT_EQ(shortener->requests, 0);
}

TEST_F(Cells, TheEditedByRowsStayApartAfterShortening)
{
    const auto cell = cellTitled<CalendarEventEditedByCell>("By", 61);
    cell->detailTextLabel()->setText("Ada Brook");
    cell->textLabel2()->setText("Modified on");
    cell->detailTextLabel2()->setText(kLongDate);
    cell->setDetailText2IsPlaceholder(true);
    shortener->shorten = [&] { cell->detailTextLabel2()->setText("Wednesday, 30 Sep 2026"); };
    // This cell is never shown on the device, so layout is run directly; within it the shortener
    // is called once and the rows must still not overlap.
    cell->layoutIfNeeded();

    EXPECT_EQ(shortener->requests, 1);
    EXPECT_LE(cell->detailTextLabel()->frame().maxY(), cell->detailTextLabel2()->frame().y);
    EXPECT_LT(cell->textLabel2()->frame().maxX(), cell->detailTextLabel2()->frame().x);
    EXPECT_NE(cell->detailTextLabel()->textColor(), cell->detailTextLabel2()->textColor());
    EXPECT_EQ(cell->detailTextLabel2()->frame().maxX(), 310);
}

TEST_F(Cells, TheSecondPartKeepsItsColumnAndFollowsTheFont)
{
    const auto label = make<TwoPartTextLabel>();
    label->setTextPart1Part2("Sep 30", "");
    const Size first = label->idealSize();
    EXPECT_FALSE(label->hasTwoParts());

    label->setTextPart1Part2("Sep 30", "9:00");
    label->setMinimumPart2Width(100);
    // The second part is narrower than 100 and gets the whole minimum: with a first part 50 wide
    // the ideal width would be 50 + 18 + 100 = 168. The 18 is the gap, absent while the second
    // part is empty.
    EXPECT_EQ(label->idealSize().width, first.width + 18 + 100);

    const float before = label->rightmostDisplayedPartWidth();
    label->setFont(Font::system(34));
    // Doubling shows that the part's own text is measured; the fixed minimum of 100 would not grow
    // with the font.
    EXPECT_NEAR(label->rightmostDisplayedPartWidth(), 2 * before, 2);
}

TEST_F(Cells, TheNotesPlaceholderShowsExactlyWhileThereIsNoText)
{
    const auto cell = make<CalendarNotesCell>();
    cell->setFrameSize({320, 150});
    cell->setPlaceholder("Notes");
    // Text set on the cell does not reach the text view: the placeholder still shows, and typing a
    // leaves only that letter.
    cell->setText("kept aside");
    device.show(cell);
    const float placeholderX = device.viewWithText("Notes")->frame().x;
    EXPECT_EQ(cell->textView()->caretRect().x, placeholderX);

    finger.tap(cell).type("a");
    EXPECT_EQ(device.visibleTexts(), std::vector<std::string>{"a"});
    finger.pressKey(Key::Backspace);
    EXPECT_TRUE(device.shows("Notes"));
    cell->textView()->setText("b");
    EXPECT_FALSE(device.shows("Notes"));

    // Arabic formats beside English texts leave the screen unmirrored, like every other field of it.
    device.environment().setLocale("ar_EG");
    cell->textView()->setText("");
    device.settle();
    EXPECT_EQ(device.viewWithText("Notes")->frame().x, placeholderX);

    device.application().setLayoutDirection(LayoutDirection::RightToLeft);
    cell->setNeedsLayout();
    cell->textView()->setNeedsLayout();
    device.settle();
    EXPECT_EQ(device.viewWithText("Notes")->frame().maxX(), cell->textView()->bounds().width - 9);
}

TEST_F(Cells, ATitleGivesWayToTheAdditionalDetail)
{
    const auto cell = cellTitled<SubtitleCellWithAdditionalDetail>(kLongDate);
    cell->additionalDetailLabel()->setText("Owner");
    device.show(cell);
    EXPECT_EQ(cell->textLabel()->frame().maxX(), cell->additionalDetailLabel()->frame().x - 5);

    cell->additionalDetailLabel()->setText("");
    device.settle();
    EXPECT_EQ(cell->textLabel()->frame().maxX(), 305);

    // Beside an accessory the label stays as far from it as text keeps from the accessory in other rows.
    cell->additionalDetailLabel()->setText("Owner");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    device.settle();
    const Rect label = device.visibleRectOf(cell->additionalDetailLabel());
    int accessories = 0;
    for (const auto& view : cell->subviews()) {
        // The accessory view is recognised by its place and size: not the content view, narrower
        // than 30 and in the right half. The count afterwards keeps the test from passing when
        // nothing matched.
        if (const Rect frame = view->frame(); view != cell->contentView() && frame.width < 30 && frame.x > 160) {
            EXPECT_GE(frame.x - label.maxX(), 5) << "clear of the accessory";
            ++accessories;
        }
    }
    EXPECT_EQ(accessories, 1);
}

TEST_F(Cells, AMultiLineRowIsHighEnoughForItsText)
{
    // The fit takes 40 off the width for the text and adds 26 to its height, so an empty text
    // needs 26 alone. The shown cell must use the same 26, or the row would not match its text.
    EXPECT_EQ(PreferencesMultiLineCell::fitValueForWidthFont("", 320), (Size{280, 26}));
    const auto cell = cellTitled<PreferencesMultiLineCell>(
        kLongDate, PreferencesMultiLineCell::fitValueForWidthFont(kLongDate, 320).height);
    device.show(cell);
    EXPECT_GT(cell->textLabel()->frame().height, 40);
    EXPECT_EQ(cell->textLabel()->frame().height + 26, cell->frame().height);
}

TEST_F(Cells, TheDeleteButtonSpansItsViewAndTellsItsTarget)
{
    const auto view = make<PreferencesDeleteButtonView>("Delete", shortener.get(), [this] { ++shortener->requests; });
    view->setFrameSize(view->sizeThatFits({320, 0}));
    device.show(view);
    EXPECT_EQ(view->frame().height, 74);
    // A tap 10 from the right edge and halfway down the 74 reaches the button only if it spans the
    // width.
    finger.tap(Point{310, 37});
    EXPECT_EQ(shortener->requests, 1);
}

TEST_F(Cells, TheToolbarContainerPlacesItselfByItsLastOrientation)
{
    const auto container = make<SingleToolbarItemContainerView>();
    container->setFrameWithToolbarBoundsInterfaceOrientation({0, 0, 480, 32}, InterfaceOrientation::LandscapeRight);
    // Margins are 16 on both sides, 2 above and 4 below: 480 - 32 = 448 and 32 - 6 = 26.
    EXPECT_EQ(container->frame(), Rect(16, 2, 448, 26));

    // The empty bounds leave only the orientation to remember. Joining the toolbar then computes
    // the frame from its bounds: 320 - 29 = 291 and 44 - 6 = 38.
    container->setFrameWithToolbarBoundsInterfaceOrientation({}, InterfaceOrientation::Portrait);
    const auto toolbar = make<Toolbar>(Rect(0, 0, 320, 44));
    toolbar->addSubview(container);
    EXPECT_EQ(container->frame(), Rect(14.5f, 2, 291, 38));
}

TEST_F(Cells, AStrikethroughFollowsItsFlagAndTheText)
{
    const auto label = make<ZvStrikethroughLabel>();
    label->setText("Lunch");
    label->setDrawsStrikethrough(true);
    EXPECT_EQ(label->attributedText(), AttributedText("Lunch", {.strikethrough = true}));
    label->setDrawsStrikethrough(false);
    EXPECT_EQ(label->attributedText(), AttributedText("Lunch"));
}

TEST_F(Cells, TheLabelLikeTextViewMeasuresAndStartsWhereALabelDoes)
{
    const auto view = make<ZvTextViewWithLabelTextMetrics>(Rect(15, 100, 200, 100));
    const auto label = make<Label>();
    std::vector<Rect> measured;
    for (const Ref<CalendarLabelTextMetrics>& text :
         std::initializer_list<Ref<CalendarLabelTextMetrics>>{view, label}) {
        text->setText(kLongDate);
        measured.push_back(text->textRectForBoundsLimitedToNumberOfLines({0, 0, 200, 50}, 0));
    }
    EXPECT_EQ(measured[0], measured[1]);

    device.show(view);
    // The empty range at 0 puts the caret before the first letter, where its rectangle marks the
    // start of the text: 1 to the right of and 4 below the view's corner at (15, 100).
    view->setSelectedRange({0, 0});
    EXPECT_EQ(view->convertRectToView(view->caretRect(), nullptr).origin(), (Point{16, 104}));
}

} // namespace
