/*
 * Shows single event boxes in a window and checks their reuse, their text, their look by
 * invitation status, their drag areas and the shifting of their content. Boxes come from a shared
 * pool through occurrenceViewWithFrame() and go back to it on removal from their superview, so one
 * test's box may have served before. Changes of size and animated moves take effect once the
 * device has settled, which is why checks on them follow settle().
 */
#include "support/screens/ScreenTest.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

#include <set>

namespace vesprane {
namespace {

using Box = ZvDayOccurrenceView;

class OccurrenceBox : public ScreenTest {
protected:
    Ref<Box> show(const Ref<ZvEvent>& event, const Rect& frame = {100, 200, 120, 60})
    {
        const auto box = Box::occurrenceViewWithFrame(frame);
        box->setOccurrence(event);
        device.show(box);
        return box;
    }

    static std::string textOf(const Ref<Box>& box) { return box->contentView()->attributedContentString().string(); }
};

TEST_F(OccurrenceBox, ThePoolHandsOutEachIdleBoxOnceAndAsNew)
{
    const auto dimmed = show(addEvent("A", today(9)));
    dimmed->setDimmed(true);
    dimmed->removeFromSuperview();
    // The second removal must not enter the box in the pool again, or two callers would get the
    // same one.
    dimmed->removeFromSuperview();
    const auto adopted = show(addEvent("B", today(9)));
    ASSERT_EQ(adopted, dimmed);
    EXPECT_FALSE(adopted->dimmed());
    EXPECT_EQ(adopted->alpha(), 1);
    EXPECT_NE(Box::occurrenceViewWithFrame({}), adopted);

    adopted->removeFromSuperview();
    // Put back by hand, without a request to the pool, the box is in use again and must no longer
    // count as idle.
    device.window()->addSubview(adopted);
    EXPECT_NE(Box::occurrenceViewWithFrame({}), adopted);
}

TEST_F(OccurrenceBox, TheLocationTakesItsOwnLineOnlyWhereThereIsRoom)
{
    const auto box = show(addEvent("", today(9), 1h, [](ZvEvent& event) { event.setLocation("Garden"); }));
    // An empty title is replaced by "New Event". At a height of 60 the location gets its own line;
    // at 24 it follows on the same one.
    EXPECT_EQ(textOf(box), "New Event \nGarden");

    box->setFrameSize({200, 24});
    device.settle();
    EXPECT_EQ(textOf(box), "New Event Garden");
}

TEST_F(OccurrenceBox, EachInvitationStateHasALookOfItsOwn)
{
    std::set<Ref<Image>> looks;
    for (const auto answer : {ParticipantStatus::Pending, ParticipantStatus::Accepted, ParticipantStatus::Tentative,
                              ParticipantStatus::Declined}) {
        const auto box = show(addInvitation("Review", today(9), 1h, answer));
        looks.insert(box->subviews().front()->layer()->contents());

        const AttributedText& text = box->contentView()->attributedContentString();
        EXPECT_EQ(text.attributesAt(0).image != nullptr, answer == ParticipantStatus::Pending);
        EXPECT_EQ(text.string().starts_with("DECLINED"), answer == ParticipantStatus::Declined);
        // The strikethrough covers the title at the end of the text but not the "DECLINED" prefix,
        // so the first and the last run are checked separately.
        EXPECT_EQ(text.runs().back().attributes.strikethrough, answer == ParticipantStatus::Declined);
        EXPECT_FALSE(text.attributesAt(0).strikethrough);
    }
    EXPECT_EQ(looks.size(), 4u);
}

TEST_F(OccurrenceBox, HandlesMakeTheCornersGripsAndFollowTheBox)
{
    const auto box = show(addEvent("A", today(9)));
    EXPECT_EQ(box->dragTypeFromPoint({110, 10}), DragType::Move);

    box->setDrawsResizeHandles(true);
    device.settle();
    // Points are relative to the box. The start grip is at the top right and reaches above the
    // box, hence the negative y; the end grip is at the bottom left, and the other corners still
    // move the box.
    EXPECT_EQ(box->dragTypeFromPoint({110, -5}), DragType::StartEdge);
    EXPECT_EQ(box->dragTypeFromPoint({10, 55}), DragType::EndEdge);
    EXPECT_EQ(box->dragTypeFromPoint({110, 55}), DragType::Move);
    // Handle frames are in the coordinates of the box's superview. This one begins 30.5 above the
    // top edge at 200; after the move the other begins 30.5 above the bottom edge at 360.
    EXPECT_EQ(box->arrayOfResizeHandles()[0]->frame().origin(), (Point{173.5f, 169.5f}));

    box->animateToFrameIsAllDayBeginFromCurrentStateWhenFinished({100, 300, 120, 60}, false, true);
    device.settle();
    EXPECT_EQ(box->arrayOfResizeHandles()[1]->frame().origin(), (Point{85.5f, 329.5f}));

    box->animateToFrameIsAllDayBeginFromCurrentStateWhenFinished({100, 0, 120, 20}, true, true);
    device.settle();
    // An all-day box has no handles, even when they are asked for again.
    box->setDrawsResizeHandles(true);
    EXPECT_TRUE(device.viewsOfClass<ZvDayOccurrenceResizeHandleView>().empty());
}

TEST_F(OccurrenceBox, ShiftedTextGoesBackToWhereItWas)
{
    const auto box = show(addEvent("A", today(9)));
    const Rect original = box->contentView()->frame();

    // A shift by 110 would leave 10 of the box's 120 points, less than the minimum of 40, so the
    // text stays put.
    box->fadeInContentViewAtLeftScreenEdgeMinWidthAnimated(110, 0, 40, false);
    EXPECT_EQ(box->contentView()->frame(), original);
    box->fadeInContentViewAtLeftScreenEdgeMinWidthAnimated(40, 0, 40, false);
    // The text is already shifted, so this call leaves it at 41 instead of moving it on by another
    // 10.
    box->fadeInContentViewAtLeftScreenEdgeMinWidthAnimated(50, 0, 40, false);
    EXPECT_EQ(box->contentView()->frame().x, 41);

    EXPECT_TRUE(box->resetContentViewToOriginalState(true));
    device.settle();
    EXPECT_EQ(box->contentView()->frame(), original);
    EXPECT_EQ(box->contentView()->alpha(), 1);
}

} // namespace
} // namespace vesprane
