/*
 * Checks that scrolling by moving pixels already on the screen gives the same picture as painting
 * everything again. Tests build a scene, change it step by step and call renderAndCompare() after
 * a step; it renders the frame, keeps a copy, forces a full repaint and compares the two. It
 * returns the moves made by the first rendering, so a test can also tell whether pixels were
 * really moved or just repainted. Most tests share the calendar day of showDay(), while the table
 * and the pager build scenes of their own.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/DeviceTest.h"

#include <algorithm>
#include <cmath>

namespace support {
namespace {

constexpr float kHour = 44;
constexpr float kDayHeight = 24 * kHour;

/// Hour lines, drawn in tiles.
class HourGrid final : public View {
public:
    using View::View;

private:
    void drawRect(Context& context, const Rect& rect) override
    {
        context.setFillColor(Color::separator());
        // Begins at the hour line at or above the part to draw, so that a line cut by its upper
        // edge is not missed. A part from y = 100 begins at 2 * 44 = 88 and goes on with 132.
        for (float y = std::floor(rect.y / kHour) * kHour; y < rect.maxY(); y += kHour)
            context.fillRect({40, y, bounds().width - 40, 0.5f});
    }
};

/// A left stripe and a tinted ground, cut like the backgrounds of a calendar's boxes.
Ref<Image> boxBackground(ResizingMode mode, Size size, EdgeInsets caps)
{
    // The stripe on the left and the red line over the right half make the image uneven, so a
    // piece that is stretched or tiled from the wrong place shows up in the pixels.
    const auto image = Image::createByDrawing(size, [&](Context& context) {
        context.setFillColor(Color::systemBlue().withAlpha(0.25f));
        context.fillRect({0, 0, size.width, size.height});
        context.setFillColor(Color::systemBlue());
        context.fillRect({0, 0, 1.5f, size.height});
        context.setFillColor(Color::systemRed().withAlpha(0.5f));
        context.fillRect({size.width / 2, 0, size.width / 2, 0.5f});
    });
    return image->resizable(caps, mode);
}

/// Compares each frame with one that is painted afresh from the same scene.
class ScrollCompositing : public DeviceTest {
protected:
    /// Renders the frame, expects it to be byte for byte the one that a full repaint gives, and answers what it moved.
    std::vector<MovedPixels> renderAndCompare()
    {
        Application& application = device.application();
        application.renderFrame();
        // Copied now, as are the pixels below, because the second rendering replaces both.
        const std::vector<MovedPixels> moved = application.movedPixels();
        const Bitmap& frame = application.frameBuffer();
        const std::vector<std::uint32_t> shown(frame.pixels(),
                                               frame.pixels() + frame.pixelWidth() * frame.pixelHeight());

        // The repaint also leaves a correct frame behind, so an error in one step is not carried
        // into the next.
        application.setNeedsFullRepaint();
        application.renderFrame();
        EXPECT_TRUE(application.movedPixels().empty());
        const std::uint32_t* const fresh = application.frameBuffer().pixels();
        const auto first = std::mismatch(shown.begin(), shown.end(), fresh).first;
        if (first != shown.end()) {
            // Turns the position in the row by row list into a column and a row: with 640 pixels
            // to a row, 1285 is column 5 of row 2.
            const auto index = first - shown.begin();
            ADD_FAILURE() << "The pixel at " << index % frame.pixelWidth() << ", " << index / frame.pixelWidth()
                          << " differs from a full repaint ";
        }
        return moved;
    }

    Ref<View> addBox(const Ref<View>& parent, const Rect& frame, const Color& color, const std::string& title = {})
    {
        const auto box = make<View>(frame);
        box->setBackgroundColor(color);
        box->layer()->setCornerRadius(3);
        // Without a title the box has no subview, so only titled boxes can be searched for a
        // label.
        if (!title.empty()) {
            const auto label = make<Label>(Rect(6, 2, frame.width - 8, 16));
            label->setText(title);
            box->addSubview(label);
        }
        parent->addSubview(box);
        return box;
    }

    /// A day in a scroll view that fills the window, with boxes of every kind of background.
    void showDay()
    {
        // The order of adding is the order from back to front: the day first, then the strip and
        // the bar, which stay put while the day moves under them. Both are see-through, so the
        // pixels beneath them cannot simply be moved along.
        const auto root = make<View>(device.window()->bounds());
        root->setBackgroundColor(Color::white());
        day->setContentSize({320, kDayHeight});
        day->setContentOffset({0, 400});
        root->addSubview(day);
        day->addSubview(make<HourGrid>(Rect(0, 0, 320, kDayHeight)));

        // With caps of 1.5 at both sides, the second image has a middle of 3.5 - 2 * 1.5 = 0.5
        // points to stretch, in height as well as in width. The other two keep just the left
        // stripe fixed.
        const std::pair<Ref<Image>, const char*> backgrounds[] = {
            {boxBackground(ResizingMode::Tile, {3.5f, 1.5f}, {.left = 1.5f}), "Tiled"},
            {boxBackground(ResizingMode::Stretch, {3.5f, 1.5f}, {0.5f, 1.5f, 0.5f, 1.5f}), "Stretched pixel"},
            {boxBackground(ResizingMode::Stretch, {8, 8}, {.left = 1.5f}), "Stretched"},
        };
        for (int index = 0; index < 18; ++index) {
            // Three columns, at 50, 135 and 220, and heights of 30, 52, 74 and 96 in turn. Steps
            // of 37.5 place every other box on a half point and let neighbours in a column
            // overlap.
            const Rect frame(50 + index % 3 * 85, 300 + index * 37.5f, 80, 30 + index % 4 * 22);
            const auto box = addBox(day, frame, Color::systemBlue().withAlpha(0.2f), "Event " + std::to_string(index));
            const auto& [image, kind] = backgrounds[index % 3];
            box->layer()->setContents(image);
            box->setAccessibilityLabel(kind);
        }
        const auto shadowed = addBox(day, {60, 520, 120, 60}, Color::white(), "Shadowed");
        shadowed->layer()->setShadowOpacity(0.5f);
        shadowed->layer()->setShadowRadius(4);
        marker->setBackgroundColor(Color::systemRed());
        day->addSubview(marker);

        strip->setBackgroundColor(Color::gray(0.97f, 0.9f));
        addBox(strip, {50, 4, 200, 18}, Color::systemGreen().withAlpha(0.3f), "All day");
        root->addSubview(strip);
        bar->setBackgroundColor(Color::barBackground().withAlpha(0.8f));
        root->addSubview(bar);
        device.show(root);
    }

    void scrollDayBy(float dy) { day->setContentOffset(day->contentOffset() + Point{0, dy}); }

    // These exist from the start but join the scene only in showDay(), so a test calls that before
    // it scrolls or moves them.
    const Ref<ScrollView> day = make<ScrollView>(Rect(0, 0, 320, 568));
    const Ref<View> marker = make<View>(Rect(40, 700, 280, 1));
    const Ref<View> strip = make<View>(Rect(0, 0, 320, 50));
    const Ref<View> bar = make<View>(Rect(0, 524, 320, 44));
};

TEST_F(ScrollCompositing, TheDayMovesItsPixelsByWholeAndFractionalStepsAndShowsAFreshFrame)
{
    showDay();
    for (const float scale : {2.f, 3.f}) {
        device.become(Model::Phone, scale);
        day->setContentOffset({0, 400});
        // Takes up the change of scale and offset, which is not a scroll step, so its moves are
        // not counted.
        renderAndCompare();
        // The same step means different pixels at the two scales: a third of a point is one pixel
        // at 3 but two thirds of one at 2. Fractions left over from one step carry into the next.
        for (const float step : {10.f, -10.f, 25.f, 0.5f, 0.3f, -1.f / 3, 7.25f, -0.75f, 200.f, -300.f, 1000.f}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", step " << step);
            scrollDayBy(step);
            const auto moved = renderAndCompare();
            // A step of less than a pixel may leave the content where it was.
            if (std::abs(step) * scale >= 1 && std::abs(step) < 500) {
                // The step of 1000 is left out because it exceeds the height of the view, 568, so
                // nothing that was shown is still in view.
                EXPECT_EQ(moved.size(), 1U);
            }
        }
    }
}

TEST_F(ScrollCompositing, WhatChangesOverOrInsideTheScrollingDayIsPainted)
{
    showDay();
    // Added to the window after the day, so these two lie over it and do not scroll with it.
    const auto dragged = addBox(device.window(), {100, 200, 90, 40}, Color::systemOrange().withAlpha(0.8f), "Dragged");
    const auto overlay = addBox(device.window(), {0, 300, 320, 120}, Color::gray(0.2f, 0.3f));
    const auto movingInside = addBox(day, {200, 600, 100, 50}, Color::systemGreen().withAlpha(0.4f), "Moving");
    const auto fading = addBox(day, {50, 800, 200, 60}, Color::systemRed().withAlpha(0.4f), "Fading");
    // Only the clip of what this holds changes.
    const auto opening = make<View>(Rect(40, 500, 160, 20));
    // The content is 300 high and the opening grows from 20 by 4 in a round, to 116 at the end, so
    // each round reveals a further strip.
    opening->setClipsToBounds(true);
    addBox(opening, {0, 0, 160, 300}, Color::systemBlue().withAlpha(0.5f), "Revealed");
    day->addSubview(opening);
    // Relies on showDay() giving the strip one titled box, whose first subview is the label.
    const auto label = as<Label>(strip->subviews().front()->subviews().front());
    animateWithDuration(2, [&] {
        fading->setAlpha(0.1f);
        movingInside->setFrameOrigin({150, 1100});
    });

    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        device.advance(Duration(kFrameInterval));
        // Mostly forward by 10, and back by 7.5 in every fifth round, so content comes in at both
        // edges.
        scrollDayBy(round % 5 == 4 ? -7.5f : 10);
        marker->setFrameOrigin({40, marker->frame().y + 0.5f});
        dragged->setFrameOrigin(dragged->frame().origin() + Point{3, 5});
        overlay->setAlpha(round % 2 ? 1 : 0.5f);
        opening->setFrameSize({160, opening->frame().height + 4});
        if (round % 3 == 0)
            label->setText("All day " + std::to_string(round));
        if (round == 12)
            day->bringSubviewToFront(movingInside);
        // With all these changes in one frame, the day must still be moved once and not repainted
        // as a whole.
        EXPECT_EQ(renderAndCompare().size(), 1U);
    }
    // The animation of two seconds has to outlast the rounds; otherwise the later ones would test
    // no fading.
    EXPECT_TRUE(isFrameClockRunning());
}

TEST_F(ScrollCompositing, ADraggedAndCoastingDayMovesItsPixelsWhileItsIndicatorShows)
{
    showDay();
    std::size_t moves = 0;
    std::size_t frames = 0;
    finger.press({160, 300});
    for (int step = 0; step < 12; ++step, ++frames) {
        SCOPED_TRACE(step);
        // Six moves up and then six down, one to a frame, so the drag also turns round on the way.
        finger.moveBy(0, step < 6 ? -15.5f : 9, Duration(kFrameInterval));
        moves += renderAndCompare().size();
    }
    finger.release();
    finger.press({160, 400}).fling(0, -150);
    // The limit of 40 includes the 12 frames of the drag. Should the coasting stop sooner, the
    // count below stays under 40 and the test fails.
    for (; frames < 40 && day->isDecelerating(); ++frames) {
        device.advance(Duration(kFrameInterval));
        moves += renderAndCompare().size();
    }
    // Only the last frames of coasting, which move by less than a pixel, may have nothing to move.
    EXPECT_EQ(frames, 40U);
    // At 40 frames this asks for at least 30 moves.
    EXPECT_GE(moves, frames * 3 / 4);
}

TEST_F(ScrollCompositing, ARoundedViewOverWhatIsRepaintedHasTheEdgesOfAFullRepaint)
{
    // At this scale the curves of the corners cross the edges of a box with a stretched background, which is painted
    // afresh whenever the day moves, and of a box beneath that changes.
    showDay();
    device.become(Model::Phone, 2);
    // Its lower right corner, at {300, 630}, lies about 15.3 from the centre of the rounded view's
    // corner curve at {290.5, 618}. That is past the radius of 12.5, so the box peeks out there.
    const auto beneath = make<View>(Rect(220, 600, 80, 30));
    day->addSubview(beneath);
    const std::pair<const char*, std::function<void(View&)>> kinds[] = {
        {"filled", [](View& view) { view.setBackgroundColor(Color::white()); }},
        {"bordered",
         [](View& view) {
             view.layer()->setBorderWidth(1.5f);
             view.layer()->setBorderColor(Color::white());
         }},
        {"clipping its content",
         [](View& view) {
             view.setClipsToBounds(true);
             // Larger than its parent on all sides, so the rounded edge comes from the clip alone.
             const auto content = make<View>(view.bounds().insetBy(-5, -5));
             content->setBackgroundColor(Color::white());
             view.addSubview(content);
         }},
        {"see-through, casting a shadow all round",
         [](View& view) {
             view.layer()->setShadowOffset({0, 0});
             view.layer()->setShadowOpacity(1);
             view.layer()->setShadowRadius(2);
         }},
    };
    for (const auto& [kind, dress] : kinds) {
        const auto rounded = make<View>(Rect(66.5f, 560, 236.5f, 70.5f));
        rounded->layer()->setCornerRadius(12.5f);
        // Each kind gets a fresh view, which is removed at the end of its turn, so no style adds
        // to another.
        dress(*rounded);
        day->addSubview(rounded);
        day->setContentOffset({0, 400});
        renderAndCompare();
        for (const float step : {10.f, -10.f, 25.f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << kind << ", step " << step);
            scrollDayBy(step);
            renderAndCompare();
        }
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << kind << ", round " << round);
            // Starts with green and ends with red, so the colour changes in every round, the first
            // one of the next kind included. The day rests here, and just this box needs painting.
            beneath->setBackgroundColor(round % 2 ? Color::systemRed() : Color::systemGreen());
            renderAndCompare();
        }
        rounded->removeFromSuperview();
    }
}

TEST_F(ScrollCompositing, AStretchedBackgroundPaintedInPartHasThePixelsOfAFullRepaint)
{
    // A box that passes over the day has the backgrounds beneath it painted again, each time cut elsewhere.
    showDay();
    const auto passing = make<View>(Rect(0, 0, 60, 40));
    passing->setBackgroundColor(Color::systemGreen());
    day->addSubview(passing);
    // At 1.5 a step of 11 by 23 points is 16.5 by 34.5 pixels, so every other stop has its edges
    // between pixels.
    for (const float scale : {1.f, 1.5f}) {
        device.become(Model::Phone, scale);
        day->setContentOffset({0, 300});
        renderAndCompare();
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", round " << round);
            // Goes from 300 down to 829 while the view shows 300 to 868, passing boxes of all
            // three backgrounds.
            passing->setFrameOrigin({40 + round * 11.f, 300 + round * 23.f});
            renderAndCompare();
        }
    }
}

/// Sections of rows, with titles that stay at the top while their rows pass under them.
class Rows final : public TableViewController {
public:
    using TableViewController::TableViewController;

    int numberOfSectionsInTableView(const Ref<TableView>&) override { return 6; }
    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int section) override { return 8 + section; }
    std::string tableViewTitleForHeaderInSection(const Ref<TableView>&, int section) override
    {
        return "Section " + std::to_string(section);
    }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& table, IndexPath path) override
    {
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        // Both texts are set for every row, the empty detail too, because a reused cell still
        // holds those of another row.
        cell->textLabel()->setText("Row " + std::to_string(path.section) + "." + std::to_string(path.row));
        cell->detailTextLabel()->setText(path.row % 2 ? "Detail" : "");
        return cell;
    }
};

TEST_F(ScrollCompositing, ATableMovesItsPixelsAndShowsAFreshFrame)
{
    for (const auto style : {TableViewStyle::Plain, TableViewStyle::Grouped}) {
        const auto rows = make<Rows>(style);
        device.show(Ref<ViewController>(rows));
        const auto table = rows->tableView();
        int moves = 0;
        for (const float step : {10.f, 10.f, 44.f, 0.5f, 7.3f, -3.f, 120.f, -0.25f, 15.f, 15.f, 15.f, -60.f}) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            table->setContentOffset(table->contentOffset() + Point{0, step});
            // Selects a row in the same frame as the scroll, so a change of look and a move have
            // to work together.
            if (step == 15)
                table->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{2, 3}, false,
                                                                  TableViewScrollPosition::None);
            moves += static_cast<int>(renderAndCompare().size());
        }
        // Twelve steps are taken, some of them smaller than a point, so up to four may pass
        // without a move.
        EXPECT_GE(moves, 8);
    }
}

TEST_F(ScrollCompositing, ThePagerMovesItsPixelsSidewaysAndShowsAFreshFrame)
{
    // Narrower than the screen, the pager shows its neighbours at the sides without clipping them itself.
    for (const float inset : {0.f, 40.f}) {
        SCOPED_TRACE(testing::Message() << "inset " << inset);
        const float width = 320 - 2 * inset;
        const auto screen = make<View>(device.window()->bounds());
        screen->setBackgroundColor(Color::white());
        screen->setClipsToBounds(true);
        const auto pager = make<ScrollView>(Rect(inset, 0, width, 568));
        // With an inset of 40 the pager covers 40 to 280, and the pages beside it show in the
        // margins. The screen then does the clipping.
        pager->setClipsToBounds(inset == 0);
        pager->setPagingEnabled(true);
        pager->setContentSize({3 * width, 568});
        std::vector<Ref<ScrollView>> days;
        for (int page = 0; page < 3; ++page) {
            // Hides the fixture's own day inside this loop; showDay() is not used in this test.
            const auto day = make<ScrollView>(Rect(page * width, 0, width, 568));
            day->setBackgroundColor(Color::white());
            day->setContentSize({width, kDayHeight});
            day->addSubview(make<HourGrid>(Rect(0, 0, width, kDayHeight)));
            for (int index = 0; index < 6; ++index)
                addBox(day, {20.f + index * 20, 40.f + index * 90, 150, 70}, Color::hsb(page / 3.f, 0.6f, 0.9f, 0.3f),
                       "Page " + std::to_string(page) + " event " + std::to_string(index));
            pager->addSubview(day);
            days.push_back(day);
        }
        // Starts on the middle page, so that there is a neighbour on either side.
        pager->setContentOffset({width, 0});
        screen->addSubview(pager);
        device.show(screen);

        int moves = 0;
        for (const float step : {-10.f, -10.f, -0.5f, -33.3f, 20.f, 5.25f, -150.f, 10.f}) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            pager->setContentOffset(pager->contentOffset() + Point{step, 0});
            // The page scrolls down in the same frame in which the pager goes sideways. Eight such
            // frames must give eight moves in all, not one for each scroller.
            days[1]->setContentOffset(days[1]->contentOffset() + Point{0, 3});
            moves += static_cast<int>(renderAndCompare().size());
        }
        EXPECT_EQ(moves, 8);

        // A day that scrolls while the pager rests moves alone.
        days[1]->setContentOffset({0, 500});
        // Uses up the jump to 500, so that the loop measures plain steps of 12.
        renderAndCompare();
        for (int step = 0; step < 4; ++step) {
            days[1]->setContentOffset(days[1]->contentOffset() + Point{0, 12});
            const auto moved = renderAndCompare();
            ASSERT_EQ(moved.size(), 1U);
            // Twelve points are 24 pixels at two pixels to a point, and the content goes up when
            // the offset grows.
            EXPECT_EQ(moved.front().offset, Point(0, -24));
        }
        screen->removeFromSuperview();
    }
}

TEST_F(ScrollCompositing, AScrollerWhosePixelsCannotMoveAsTheyAreIsRepainted)
{
    showDay();
    // Takes the frame of the day while that still has no transform.
    const auto stripes = make<HourGrid>(day->frame());
    const std::function<void()> cases[] = {
        [&] { day->setAlpha(0.6f); },
        [&] { day->setTransform(Transform::scale(0.9f, 0.9f)); },
        [&] { day->layer()->setCornerRadius(12); },
        [&] {
            // What lies behind the content differs from place to place.
            day->superview()->insertSubviewBelowSubview(stripes, day);
            day->superview()->setBackgroundColor(Color::clear());
        },
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        // Undoes the cases before, so each one is tested alone. Plain white behind the day is the
        // setting in which its pixels can move, since that ground looks the same everywhere.
        day->setAlpha(1);
        day->setTransform({});
        day->layer()->setCornerRadius(0);
        stripes->removeFromSuperview();
        day->superview()->setBackgroundColor(Color::white());
        cases[index]();
        // Draws the new setting first; only the scroll steps after it are required to move
        // nothing.
        renderAndCompare();
        for (int step = 0; step < 3; ++step) {
            scrollDayBy(10);
            EXPECT_TRUE(renderAndCompare().empty());
        }
    }
}

} // namespace
} // namespace support
