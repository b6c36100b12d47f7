/*
 * Checks how a view tree keeps its order, geometry and layout as views are added, moved, resized
 * and removed. A recording view logs its parent and window callbacks and counts layout passes, and
 * can run a function inside a pass. Tests that need a window use the simulated device, and
 * settling it lets pending layout run before the counts are read.
 */
#include "platform/toolkit/views/View.h"

#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;

class Recorder final : public View {
public:
    using View::View;

    void removeFromSuperview() override
    {
        calls.emplace_back("remove");
        View::removeFromSuperview();
    }
    void willMoveToSuperview(const Ref<View>& parent) override
    {
        // A null parent means the view is being detached.
        calls.emplace_back(parent ? "will join" : "will leave");
    }
    void didMoveToWindow() override { calls.emplace_back(window() ? "in window" : "out of window"); }
    void layoutSubviews() override
    {
        ++layouts;
        if (onLayout)
            onLayout();
    }

    std::vector<std::string> calls;
    int layouts = 0;
    std::function<void()> onLayout;
};

using Views = DeviceTest;

TEST_F(Views, MovingToAnotherParentOrLosingItNeverCallsRemoveFromSuperview)
{
    const auto child = make<Recorder>();
    auto first = make<View>();
    device.show(first);
    first->addSubview(child);
    device.window()->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());

    first->addSubview(child);
    first->removeFromSuperview();
    // Dropping the last reference destroys the parent, which must detach the child; the child
    // lives on through the test's own reference.
    first = nullptr;
    EXPECT_FALSE(child->superview());
    // Both later moves stay within the same window, so they log "will join" without another "in
    // window". Removing the parent takes the child out of the window, but "will leave" comes only
    // when the parent is destroyed.
    EXPECT_THAT(child->calls,
                ElementsAre("will join", "in window", "will join", "will join", "out of window", "will leave"));
}

TEST_F(Views, ReorderingKeepsTheOthersInPlace)
{
    const auto parent = make<View>();
    const auto a = make<View>(), b = make<View>(), c = make<View>();
    for (const auto& view : {a, b, c})
        parent->addSubview(view);

    // Moving a view that is already a child reorders it without duplicating it: a, b, c becomes b,
    // a, c.
    parent->insertSubviewAboveSubview(a, b);
    EXPECT_THAT(parent->subviews(), ElementsAre(b, a, c));
    parent->insertSubviewBelowSubview(c, a);
    EXPECT_THAT(parent->subviews(), ElementsAre(b, c, a));
    // Adding an ancestor to its own descendant would close a loop in the tree, so it is refused.
    EXPECT_THROW(a->addSubview(parent), PreconditionFailure);
}

TEST_F(Views, AutoresizingSharesTheChangeAmongTheFlexibleParts)
{
    using enum Autoresizing;
    // The parent grows by 100 each way. With both side margins flexible, the extra width is split
    // in proportion to the old margins of 10 and 30, so the left one gains 25 and x becomes 35.
    const struct {
        Autoresizing mask;
        Rect expected;
    } cases[] = {
        {None, {10, 20, 60, 30}},
        {FlexibleSize, {10, 20, 160, 130}},
        {FlexibleLeftMargin | FlexibleTopMargin, {110, 120, 60, 30}},
        {FlexibleLeftMargin | FlexibleRightMargin, {35, 20, 60, 30}},
    };
    for (const auto& [mask, expected] : cases) {
        const auto parent = make<View>(Rect(0, 0, 100, 100));
        const auto child = make<View>(Rect(10, 20, 60, 30));
        child->setAutoresizingMask(mask);
        parent->addSubview(child);
        // Margins survive a parent that is briefly too small for them.
        if (mask == FlexibleSize)
            parent->setFrame({});
        parent->setFrame({0, 0, 200, 200});
        EXPECT_EQ(child->frame(), expected) << child->frame().description();
    }
}

TEST_F(Views, ConversionAndHitTestingFollowBoundsAndTransforms)
{
    const auto parent = make<View>(Rect(10, 10, 200, 200));
    const auto child = make<View>(Rect(50, 150, 20, 20));
    parent->addSubview(child);
    parent->setBounds({0, 100, 200, 200});
    child->setTransform(Transform::scale(2, 2));
    device.show(parent);

    // Scaling works about the centre (60, 160), so the 20-point square grows to 40 and its origin
    // moves to (40, 140).
    EXPECT_EQ(child->frame(), Rect(40, 140, 40, 40));
    // The parent's bounds start at y = 100, so the corner lands at 10 + 140 - 100 = 50 in the
    // window.
    EXPECT_EQ(child->convertPointToView({0, 0}, nullptr), (Point{50, 50}));
    EXPECT_EQ(child->convertRectFromView({40, 140, 40, 40}, parent), child->bounds());
    // Unscaled, the child would start at (60, 60) and this point would miss it.
    EXPECT_EQ(device.window()->hitTestWithEvent({52, 52}, {}), child);
    child->setAlpha(0);
    EXPECT_EQ(device.window()->hitTestWithEvent({52, 52}, {}), parent);
}

TEST_F(Views, LayoutRunsOnceForManyChangesAndSurvivesAViewThatNeverStopsAsking)
{
    const auto view = make<Recorder>(Rect(0, 0, 10, 10));
    device.show(view);
    view->setFrame({5, 5, 10, 10});
    device.settle();
    // Showing the view and then moving it without a new size costs a single pass.
    EXPECT_EQ(view->layouts, 1);

    view->setFrameSize({20, 20});
    view->addSubview(make<View>());
    device.settle();
    EXPECT_EQ(view->layouts, 2);

    // Captures a raw pointer because a counted reference held in the view's own function would
    // keep the view alive forever.
    view->onLayout = [raw = view.get()] { raw->setNeedsLayout(); };
    view->setNeedsLayout();
    device.settle();
    // Every pass asks for another, so settling has to give up at some point and leave no frame
    // pending.
    EXPECT_FALSE(device.application().needsFrame());
}

TEST_F(Views, OverlaysKeepTheirLevelsAndFollowTheWindow)
{
    const auto dialog = make<View>(), modal = make<View>(), later = make<View>();
    device.window()->addOverlay(dialog, OverlayLevel::Dialog);
    device.window()->addOverlay(modal, OverlayLevel::Modal);
    device.window()->addOverlay(later, OverlayLevel::Modal);
    // Level decides before order of adding: both modals go below the earlier dialog and keep their
    // own order.
    EXPECT_THAT(device.window()->subviews(), ElementsAre(modal, later, dialog));

    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(dialog->frame(), Rect(0, 0, 568, 320));
}

} // namespace
} // namespace support
