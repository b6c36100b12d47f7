/*
 * Drives a table view with the finger and clock of a test device and checks its rows, cells and
 * offsets. List is data source and delegate at once: a test edits its sections and then tells the
 * table, which asks back for counts, heights and cells, while counters and reports record what it
 * asked and announced. The expected numbers rest on a screen of 320 by 568, rows of 44 and headers
 * of 23. Changes that animate need device.settle() before their final state is checked.
 */
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/tables/RefreshControl.h"
#include "platform/toolkit/tables/SearchDisplayController.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "support/device/DeviceTest.h"

#include <random>

namespace support {
namespace {

using Texts = std::vector<std::string>;
using enum TableViewRowAnimation;

/// Shows sections of texts in reused cells, or in those that a test has made for them.
class List final : public TableViewController, public SearchDisplayDelegate {
public:
    using TableViewController::TableViewController;

    // The table learns its rows from here, so a test changes this before it announces an
    // insertion, deletion or reload. A path outside it makes at() throw.
    std::vector<Texts> sections;
    // Cells by the text of their row. One cell serves one text, so a text listed here must not
    // stand in two rows at once.
    std::map<std::string, Ref<TableViewCell>> ownCells;
    // Heights by text. A row without an entry gets no answer and keeps the table's own height.
    std::map<std::string, float> heights;
    bool hasTitles = false;
    // Runs inside a cell request, before the cell is chosen, so that a test can call back into the
    // table at that very moment.
    std::function<void()> onCellRequest;
    // Counts the cells made because the table had none to reuse; those in ownCells are not
    // included.
    int cellsMade = 0;
    int cellRequests = 0;
    Texts reports;

    const std::string& textAt(IndexPath path) const { return sections.at(path.section).at(path.row); }

    int numberOfSectionsInTableView(const Ref<TableView>&) override { return static_cast<int>(sections.size()); }
    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int section) override
    {
        return static_cast<int>(sections.at(section).size());
    }
    std::string tableViewTitleForHeaderInSection(const Ref<TableView>&, int section) override
    {
        // An empty title takes up no room: without titles, row 50 starts at 50 * 44 = 2200.
        return hasTitles ? "Section " + std::to_string(section) : "";
    }
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath path) override
    {
        const auto height = heights.find(textAt(path));
        return height == heights.end() ? std::nullopt : std::optional(height->second);
    }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& table, IndexPath path) override
    {
        ++cellRequests;
        if (onCellRequest)
            onCellRequest();
        const auto own = ownCells.find(textAt(path));
        auto cell = own == ownCells.end() ? table->dequeueReusableCellWithIdentifier("row") : own->second;
        if (!cell) {
            cell = make<TableViewCell>(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // Set on every request, since a reused cell still carries the text of its former row.
        cell->textLabel()->setText(textAt(path));
        return cell;
    }
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>&, IndexPath path) override
    {
        // The text of the row picks the answer: no path refuses the selection, and a different
        // path moves it to the first row.
        if (textAt(path) == "Refused")
            return std::nullopt;
        return textAt(path) == "Redirected" ? IndexPath{0, 0} : path;
    }
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath path) override
    {
        reports.push_back("select " + textAt(path));
    }
    void tableViewDidDeselectRowAtIndexPath(const Ref<TableView>&, IndexPath path) override
    {
        reports.push_back("deselect " + textAt(path));
    }
    void tableViewAccessoryButtonTappedForRowWithIndexPath(const Ref<TableView>&, IndexPath path) override
    {
        reports.push_back("info " + textAt(path));
    }
    bool searchDisplayControllerShouldReloadTableForSearchString(const Ref<SearchDisplayController>&,
                                                                 const std::string& text) override
    {
        // Starts from the full list each time, so that a shorter search text brings cities back.
        // "Osa" leaves Osaka, and "Osax" leaves a section without rows.
        sections = {{"Oslo", "Osaka", "Lima"}};
        std::erase_if(sections[0], [&](const std::string& city) { return !city.starts_with(text); });
        return true;
    }
    void searchDisplayControllerWillEndSearch(const Ref<SearchDisplayController>& search) override
    {
        // Every city starts with the empty text, so this refills the list that the table and the
        // search results share.
        searchDisplayControllerShouldReloadTableForSearchString(search, "");
    }
};

Texts numbered(const std::string& prefix, int count)
{
    // A prefix of "own" and a count of 3 give own0, own1 and own2; a count of 0 gives no texts.
    Texts texts;
    for (int index = 0; index < count; ++index)
        texts.push_back(prefix + std::to_string(index));
    return texts;
}

class Table : public DeviceTest {
protected:
    void show(std::vector<Texts> sections)
    {
        // The sections are in place before the table comes on the screen and asks for them.
        list->sections = std::move(sections);
        device.show(Ref<ViewController>(list));
    }

    Ref<TextField> addField(const std::string& row)
    {
        // Files the cell under the row's text. The field appears once the sections hold a row with
        // that text.
        return (list->ownCells[row] = make<TableViewCell>(TableViewCellStyle::EditableText))->editableTextField();
    }

    float topOf(std::string_view text)
    {
        // Measures the view that holds the label, so the answer is the top of the row or header
        // and not of its text.
        return device.viewWithText(text)->superview()->convertPointToView({}, nullptr).y;
    }

    /// The table holds one cell for each visible row, in its place, with its text, and nothing else.
    void expectTableMatchesList()
    {
        // The count takes in every subview, so a cell that is still fading out fails the check.
        // Settle the device before calling this.
        const auto rows = table->indexPathsForVisibleRows();
        EXPECT_EQ(table->subviews().size(), rows.size());
        for (const IndexPath row : rows) {
            const auto cell = table->cellForRowAtIndexPath(row);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->textLabel()->text(), list->textAt(row));
            EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(row));
            EXPECT_EQ(cell->alpha(), 1);
        }
    }

    Ref<List> list = make<List>();
    // Taken from list, which therefore has to be declared first.
    Ref<TableView> table = list->tableView();
};

TEST_F(Table, HasCellsOnlyForRowsInViewAndAScrollSelectsNothing)
{
    show({numbered("Row ", 10000)});
    // The finger rests on a row before it flings; neither a selection nor a highlight may be left
    // over from that.
    finger.press("Row 10").hold(300ms).fling(0, -300);
    device.settle();
    EXPECT_GT(table->contentOffset().y, 568);
    // 568 / 44 is 12.9, so at most 14 rows are in view at once, the first and last of them in
    // part. The limit allows one cell more.
    EXPECT_LE(list->cellsMade, 15);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(list->reports, Texts());
    expectTableMatchesList();
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(Table, ScrollsToRowsWithinItsContentAndIgnoresMissingOnes)
{
    show({numbered("Row ", 100)});
    using Position = TableViewScrollPosition;
    // Row 50 spans 2200 to 2244. Middle subtracts half the spare height, (568 - 44) / 2 = 262, and
    // Bottom gives 2244 - 568 = 1676. With None, row 45 is already in view and nothing moves,
    // while row 10 lies above and scrolls just to its top, 440. Row 99 stops at the end of the
    // content, 4400 - 568 = 3832, and the two missing rows leave that offset alone. The steps
    // build on each other, so their order matters.
    const struct {
        IndexPath row;
        Position position;
        float offset;
    } steps[] = {{{0, 50}, Position::Top, 2200},  {{0, 50}, Position::Middle, 1938}, {{0, 50}, Position::Bottom, 1676},
                 {{0, 45}, Position::None, 1676}, {{0, 10}, Position::None, 440},    {{0, 99}, Position::Top, 3832},
                 {{0, 100}, Position::Top, 3832}, {{3, 0}, Position::Top, 3832}};
    for (const auto& step : steps) {
        table->scrollToRowAtIndexPathAtScrollPositionAnimated(step.row, step.position, false);
        EXPECT_EQ(table->contentOffset().y, step.offset) << step.row.description();
    }
    EXPECT_EQ(table->sizeThatFits({kUnlimited, kUnlimited}), (Size{320, 4400}));
}

TEST_F(Table, AHeaderSticksUntilTheNextPushesItOutAndIsNotTheRowUnderIt)
{
    list->hasTitles = true;
    show({numbered("a", 5), numbered("b", 30)});
    table->setContentOffset({0, 100});
    EXPECT_EQ(topOf("Section 0"), 0);
    finger.tap("Section 0");
    EXPECT_EQ(list->reports, Texts());

    // The first section ends at 23 + 5 * 44 = 243. At an offset of 225 the next header stands 18
    // below the top, which leaves the first one, 23 high, pushed up to -5.
    table->setContentOffset({0, 23 + 5 * 44 - 18});
    EXPECT_EQ(topOf("Section 1"), 18);
    EXPECT_EQ(topOf("Section 0"), -5);
}

TEST_F(Table, AViewLaidOverItCoversLaterRowsAndHeadersAndFollowsItsSize)
{
    // The cover is in the table before any row is, so cells and headers made later have to go in
    // beneath it.
    const auto cover = make<View>(table->bounds());
    cover->setBackgroundColor(Color::white());
    cover->setAutoresizingMask(Autoresizing::FlexibleSize);
    table->addSubview(cover);
    list->hasTitles = true;
    show({{"a"}, {"b"}});
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    // An x of 500 lies beyond the portrait width of 320, so the tap meets the cover only if that
    // has grown with the table.
    finger.tap(Point{500, 40});
    EXPECT_EQ(device.visibleTexts(), Texts());
    EXPECT_EQ(list->reports, Texts());
}

TEST_F(Table, TapsSelectAsTheDelegateAllows)
{
    list->ownCells["Second"] = make<TableViewCell>();
    list->ownCells["Second"]->setAccessoryType(TableViewCellAccessoryType::DetailButton);
    show({{"First", "Second", "Refused", "Redirected"}});
    // Refused changes nothing, so Second stays selected until Redirected moves the selection to
    // First. The last tap goes to the detail button in the row of Second, which reports without
    // selecting.
    finger.tap("Second").tap("Refused").tap("Redirected").tap("More Info");
    EXPECT_EQ(list->reports, (Texts{"select Second", "deselect Second", "select First", "info Second"}));
    // 22 and 66 are the middles of the first two rows, of which only the first is selected now.
    EXPECT_NE(device.colorAt({200, 22}), device.colorAt({200, 66}));

    table->clearSelectionAnimated(true);
    device.settle();
    EXPECT_EQ(device.colorAt({200, 22}), device.colorAt({200, 66}));
}

TEST_F(Table, ABatchDeletesByOldIndexesAndInsertsByNewOnes)
{
    show({{"gone"}, {"a", "b", "c"}});
    const auto kept = table->cellForRowAtIndexPath({1, 2});
    table->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{1, 2}, false, TableViewScrollPosition::None);
    list->cellRequests = 0;

    // Deletions count in the old sections: section 0 is "gone" and row {1, 1} is "b". Insertions
    // count in the new ones: "x" and "y" at {0, 1} and {0, 2}, and section 1 with "new". So "c"
    // goes from {1, 2} to {0, 3}, although the insertions are announced first.
    list->sections = {{"a", "x", "y", "c"}, {"new"}};
    table->beginUpdates();
    table->insertRowsAtIndexPathsWithRowAnimation({{0, 1}, {0, 2}}, Fade);
    table->insertSectionsWithRowAnimation({1}, Fade);
    table->deleteRowsAtIndexPathsWithRowAnimation({{1, 1}}, Fade);
    table->deleteSectionsWithRowAnimation({0}, Fade);
    // Until endUpdates() the table still answers by the old indexes.
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 2}), kept);
    table->endUpdates();
    device.settle();

    // Just "x", "y" and "new" need a cell; "a" and "c" keep theirs, and the selection travels with
    // "c".
    EXPECT_EQ(list->cellRequests, 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), kept);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    expectTableMatchesList();
}

TEST_F(Table, RowsSlideApartForAnInsertedOne)
{
    show({{"a", "b"}});
    const auto below = table->cellForRowAtIndexPath({0, 1});
    list->sections = {{"a", "x", "b"}};
    table->insertRowsAtIndexPathsWithRowAnimation({{0, 1}}, Fade);
    // The middle of "b" goes from 66 to 110, so halfway through it is near 88, while the new row
    // is about half faded in. The wide tolerances leave the exact curve open.
    device.advance(150ms);
    EXPECT_NEAR(below->layer()->presentation().position.y, 88, 10);
    EXPECT_NEAR(table->cellForRowAtIndexPath({0, 1})->layer()->presentation().opacity, 0.5, 0.25);
}

TEST_F(Table, OverlappingBatchesScrollsAndReloadsLeaveNoStrayCell)
{
    for (const auto& text : numbered("own", 6))
        list->ownCells[text] = make<TableViewCell>();
    // The texts that are not in the table at the moment. Together with the rows they are always
    // 26, so no text stands in two rows, and a cell of its own can come back while its last fade
    // is still running.
    Texts absent = numbered("own", 6);
    show({numbered("a", 20)});

    // A fixed seed repeats the same series on every run.
    std::mt19937 random(7);
    Texts& rows = list->sections[0];
    for (int step = 1; step <= 300; ++step) {
        // Stays in range because deletions stop at 12 rows, so there is always a row to choose.
        const int row = static_cast<int>(random() % rows.size());
        const auto action = random() % 8;
        // With nothing absent there are 26 rows, so the choice falls through to a deletion. A
        // deletion at 12 rows falls through to reloadData().
        if (action < 3 && !absent.empty()) {
            rows.insert(rows.begin() + row, absent.back());
            absent.pop_back();
            table->insertRowsAtIndexPathsWithRowAnimation({{0, row}}, Fade);
        } else if (action < 5 && rows.size() > 12) {
            absent.push_back(rows[row]);
            rows.erase(rows.begin() + row);
            table->deleteRowsAtIndexPathsWithRowAnimation({{0, row}}, action == 3 ? Fade : None);
        } else if (action == 5) {
            table->reloadRowsAtIndexPathsWithRowAnimation({{0, row}}, Fade);
        } else if (action == 6) {
            table->scrollToRowAtIndexPathAtScrollPositionAnimated({0, row}, TableViewScrollPosition::Top, false);
        } else {
            table->reloadData();
        }
        // Time moves on in small steps and not after every change, so that new batches meet
        // animations that are still under way.
        if (step % 3 == 0)
            device.advance(20ms);
        if (step % 20 == 0) {
            device.settle();
            expectTableMatchesList();
        }
    }
}

TEST_F(Table, ABatchThatDoesNotAddUpOrComesFromTheDataSourceStillEndsRight)
{
    show({{"a"}});
    // Two rows more than the table knows, while the batch below announces one, at an index that
    // does not exist.
    list->sections = {{"a", "b", "c"}};
    // A cell request made during the batch opens another one and changes a height at the same
    // time.
    list->onCellRequest = [&] {
        list->heights["c"] = 100;
        table->beginUpdates();
        table->endUpdates();
    };
    table->insertRowsAtIndexPathsWithRowAnimation({{0, 7}}, Fade);
    device.settle();
    // 44 + 44 + 100: all three rows count, "c" with its new height.
    EXPECT_EQ(table->contentSize().height, 188);
    expectTableMatchesList();
}

TEST_F(Table, AFieldKeepsTheFocusThroughNewHeightsReloadsAndScrolling)
{
    const auto field = addField("a0");
    show({numbered("a", 50)});
    finger.tap(field).type("Lunch");
    list->cellRequests = 0;
    list->heights["a0"] = 40;
    // An empty batch makes the table ask for the heights again without asking for any cell, so the
    // field is not disturbed.
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(list->ownCells["a0"]->frame().height, 40);
    EXPECT_EQ(list->cellRequests, 0);

    table->reloadData();
    device.settle();
    // Row 0 is now far above the view, yet its cell must not lose the focus.
    table->setContentOffset({0, 1000});
    device.settle();
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(Table, MakesRoomForTheKeyboardAndGivesItBack)
{
    const auto field = addField("a11");
    show({numbered("a", 12)});
    finger.tap(field);
    // The keyboard covers the screen from 352 down, and the row of the field lies at 484 to 528,
    // so the table has to scroll as well as grow its inset.
    device.application().setKeyboardFrame({0, 352, 320, 216});
    device.settle();
    EXPECT_EQ(table->contentInset().bottom, 216);
    EXPECT_LE(device.application().textInputRect()->maxY(), 352);

    device.application().setKeyboardFrame({});
    device.settle();
    EXPECT_EQ(table->contentInset().bottom, 0);
    // Twelve rows are 528 high and fit the screen, so without the keyboard nothing stays scrolled.
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(Table, OnlyALongPullRefreshesAndHoldsTheRowsDownUntilTheEnd)
{
    const auto control = make<RefreshControl>();
    int refreshes = 0;
    control->addTargetActionForControlEvents(
        list.get(), [&] { ++refreshes; }, ControlEvent::ValueChanged);
    table->setRefreshControl(control);
    show({{"a"}});

    // A pull of 50 is too short. The first pull of 300 refreshes, and the second comes while that
    // refresh still runs, so the count stays at 1.
    for (const float pull : {50.f, 300.f, 300.f}) {
        finger.press("a").moveBy(0, pull).release();
        device.advance(2s);
        EXPECT_EQ(refreshes, pull > 50 ? 1 : 0);
    }
    EXPECT_EQ(topOf("a"), 54);
    control->endRefreshing();
    device.settle();
    EXPECT_EQ(topOf("a"), 0);
}

TEST_F(Table, ASearchCoversTheListWithResultsUntilItIsCancelled)
{
    const auto bar = make<SearchBar>(Rect(0, 0, 320, 44));
    table->setTableHeaderView(bar);
    table->setPinsTableHeaderView(true);
    const auto search = make<SearchDisplayController>(bar, list);
    search->setDelegate(list);
    // The results use the same List as the table beneath, so filtering them changes the sections
    // of both.
    search->setSearchResultsDataSource(list);
    search->setSearchResultsDelegate(list);
    show({{"Oslo", "Osaka", "Lima"}});

    finger.tap(bar).type("Osa");
    EXPECT_FALSE(device.shows("Oslo"));
    // The search text is now "Osax", which no city starts with.
    finger.tap("Osaka").type("x");
    EXPECT_EQ(list->reports, Texts{"select Osaka"});
    EXPECT_TRUE(device.shows("No Results"));

    // Lima can be tapped again only because ending the search has put the full list back.
    finger.tap("Cancel").tap("Lima");
    EXPECT_EQ(list->reports.back(), "select Lima");
    EXPECT_FALSE(bar->isEditing());
}

using Cell = DeviceTest;

TEST_F(Cell, ALongTitleAndValueShareTheRoomBeforeTheAccessory)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::Value1);
    cell->setAccessoryView(make<View>(Rect(0, 0, 50, 30)));
    cell->textLabel()->setText("Repeat");
    cell->detailTextLabel()->setText("Never");
    // The first layout uses short texts, so the second has to work out the widths anew instead of
    // keeping these.
    cell->layoutIfNeeded();

    cell->textLabel()->setText("A title that is far too long for its row");
    cell->detailTextLabel()->setText("And a value that is too long as well");
    cell->layoutIfNeeded();
    // From left to right come title, value and accessory, without overlap, and the long title may
    // not squeeze the value to nothing.
    const Rect value = cell->detailTextLabel()->frame();
    EXPECT_LT(cell->textLabel()->frame().maxX(), value.x);
    EXPECT_GT(value.width, 60);
    EXPECT_LT(value.maxX(), cell->accessoryView()->frame().x);
}

TEST_F(Cell, SelectionClearsBackgroundsOnlyForAsLongAsItLasts)
{
    const auto cell = make<TableViewCell>();
    const auto bar = make<View>();
    bar->setBackgroundColor(Color::systemRed());
    cell->contentView()->addSubview(bar);
    cell->setSelected(true);
    EXPECT_EQ(bar->backgroundColor(), Color::clear());
    cell->setSelected(false);
    EXPECT_EQ(bar->backgroundColor(), Color::systemRed());

    // A colour set while the highlight lasts is the newer one, so ending the highlight must not
    // bring the red back.
    cell->setHighlighted(true);
    bar->setBackgroundColor(Color::systemGreen());
    cell->setHighlighted(false);
    EXPECT_EQ(bar->backgroundColor(), Color::systemGreen());
}

} // namespace
} // namespace support
