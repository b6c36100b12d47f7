/*
 * Swipes, drives and rotates a pager that shows one day and keeps its neighbours loaded on either
 * side. Events titled after their day make it visible which page is on screen. Each movement ends
 * in expectRestingOn(), which lets the animations finish and then compares the pager's date, the
 * drawn position, the host's view of the scrolling and the neighbouring pages. Tests that look at
 * a movement halfway do so before that call.
 */
#include "PagerTest.h"

#include "platform/toolkit/animation/SpringAnimation.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/interaction/animation/SpringFactory.h"

#include <random>

namespace vesprane {
namespace {

class DayPager : public PagerTest {
protected:
    void SetUp() override
    {
        // The range is wider than the days the tests come to rest on, because the neighbours'
        // events are looked up as well.
        for (int day = 5; day <= 20; ++day)
            addEvent("Day " + std::to_string(day), march(day, 11));
    }

    Ref<ScrollView> scroller() const { return dayView()->enclosing<ScrollView>(); }
    /// How far from its resting place the current day is drawn.
    float shownOffset() const { return scroller()->layer()->presentation().bounds.x - scroller()->bounds().width; }

    void expectRestingOn(int day)
    {
        rest();
        EXPECT_EQ(pager->displayDate().day, day);
        EXPECT_EQ(dayView()->displayDate().day, day);
        EXPECT_TRUE(device.shows("Day " + std::to_string(day)));
        EXPECT_EQ(shownOffset(), 0);
        EXPECT_FALSE(host->isScrolling);
        EXPECT_FALSE(pager->gestureController()->commitBlocked());
        // An event is found only on a loaded page, so this also proves that the pages on both
        // sides were refilled.
        for (const int neighbour : {day - 1, day + 1}) {
            const auto event = pager->preferredEventToSelectOnDate({march(neighbour), CalCalendar().timeZone()});
            EXPECT_EQ(event ? event->title() : "nothing", "Day " + std::to_string(neighbour));
        }
    }
};

TEST_F(DayPager, ASwipeSpringsToTheNextDayAndAShortDragFallsBack)
{
    open();
    finger.press({250, 400}).fling(-100, 0);
    // The target is announced when the finger lets go; the arrival is reported only after the
    // spring has ended.
    EXPECT_EQ(host->targetedDay, 12);
    EXPECT_TRUE(host->isScrolling);
    expectRestingOn(12);
    EXPECT_EQ(host->reportedDay, 12);

    // 120 of 320 points is less than half a page and falls back; 200 is more and turns it.
    finger.press({60, 400}).moveBy(120, 0).release();
    expectRestingOn(12);
    finger.press({60, 400}).moveBy(200, 0).release();
    expectRestingOn(11);
    EXPECT_EQ(host->reportedDay, 11);
}

TEST_F(DayPager, LettingGoWhereThePageRestsGivesTheSpringNoKick)
{
    open();
    // The steps add up to 0.1 point from the resting place. A spring's speed is relative to the
    // distance left, so even this slow release would become a huge kick if it were divided by
    // that.
    finger.press({160, 400}).moveBy(40, 0, 200ms).moveBy(-39.8f, 0, 1s).fling(-0.1f, 0, 16ms);
    const auto spring = as<SpringAnimation>(scroller()->layer()->animationForKey("bounds"));
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->initialVelocity(), 0);
    expectRestingOn(11);
}

TEST_F(DayPager, TheRecycledPageWaitsWhileTheFingerIsDown)
{
    open([](auto& pager) { pager.setDisableNotifyDateChangeDuringTracking(true); });
    // Past half a page the date changes to the 12th, but the page for the 13th stays pending and
    // the host hears nothing.
    finger.press({300, 400}).moveBy(-200, 0);
    EXPECT_EQ(pager->displayDate().day, 12);
    EXPECT_EQ(pager->pendingNextDate()->day, 13);
    EXPECT_EQ(host->reportCount, 0);

    // The finger is now 50 points from its start, less than half a page, so the 11th is current
    // again and nothing is left to load.
    finger.moveBy(150, 0);
    EXPECT_EQ(pager->displayDate().day, 11);
    EXPECT_FALSE(pager->pendingNextDate() || pager->pendingPreviousDate());

    // 460 points in all is almost a page and a half: the 13th has to be visible by now, yet the
    // nearest page is still the 12th.
    finger.moveBy(-410, 0);
    EXPECT_TRUE(device.shows("Day 13"));
    finger.release();
    expectRestingOn(12);
}

TEST_F(DayPager, QuickSwipesEachTurnOnePageWithoutAJump)
{
    open();
    for (int swipe = 0; swipe < 4; ++swipe) {
        finger.press({280, 400}).moveBy(-12, 0, 16ms);
        // The last spring is still running when the finger comes down. The page must be caught
        // where it is drawn, so it stays near its place after 12 points of movement.
        EXPECT_LT(std::abs(shownOffset()), 60);
        finger.fling(-120, 0);
        device.advance(200ms);
    }
    expectRestingOn(15);
}

TEST_F(DayPager, TheHostSendsItToNearAndFarDays)
{
    open();
    int arrivals = 0;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvDayViewController_ScrollDidEndAnimationNotification, [&](const Notification&) { ++arrivals; });

    pager->setDisplayDate(dayInMarch(12));
    EXPECT_TRUE(pager->gestureController()->commitBlocked());
    expectRestingOn(12);
    EXPECT_EQ(arrivals, 1);

    pager->setDisplayDate(dayInMarch(18));
    // A far day is shown at once, without an animation to wait for.
    EXPECT_EQ(dayView()->displayDate().day, 18);
    expectRestingOn(18);

    pager->setAlwaysAnimate(true);
    pager->setDisplayDate(dayInMarch(18));
    expectRestingOn(18);
    pager->setDisplayDate(dayInMarch(7));
    expectRestingOn(7);
    // Two arrivals: the animated trips to the 12th and the 7th. Choosing the day already shown
    // adds none.
    EXPECT_EQ(arrivals, 2);
}

TEST_F(DayPager, AnyMixOfSwipesJumpsAndRotationsComesToRestOnThreeConsecutiveDays)
{
    open([](auto& pager) { pager.setGutterWidth(8); });
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::minstd_rand random(7);
    bool isLandscape = false;
    for (int round = 0; round < 40; ++round) {
        pager->setAlwaysAnimate(round % 2 == 0);
        for (int step = 0; step < 3; ++step) {
            const int day = pager->displayDate().day;
            // Swipes and single steps lead back towards the 12th, which keeps the pager within the
            // days that have events.
            const float way = day < 12 ? -1 : 1;
            switch (random() % 6) {
            case 0: finger.press({160, 200}).fling(way * 100, 0); break;
            case 1: finger.press({160, 200}).moveBy(way * 170, 0, 100ms).cancel(); break;
            case 2: pager->setDisplayDate(dayInMarch(day - static_cast<int>(way))); break;
            case 3: pager->setDisplayDate(dayInMarch(10 + random() % 5)); break;
            case 4: pager->setDisplayDate(pager->displayDate()); break;
            default:
                isLandscape = !isLandscape;
                device.application().rotateTo(isLandscape ? InterfaceOrientation::LandscapeLeft
                                                          : InterfaceOrientation::Portrait);
            }
            // Between 0 and 399 milliseconds, so the next step often meets an animation that is
            // still running.
            device.advance(random() % 400 * 1ms);
        }
        rest();
        SCOPED_TRACE(round);
        // The day itself is left to chance; what counts is that date, position and neighbours
        // agree on it.
        expectRestingOn(pager->displayDate().day);
    }
}

TEST_F(DayPager, RotatingKeepsTheDay)
{
    open([](auto& pager) { pager.setGutterWidth(8); });
    // On a phone the gutters lie off screen: 320 plus 8 on each side is 336, starting at -8.
    EXPECT_EQ(scroller()->frame(), Rect(-8, 0, 336, 568));
    EXPECT_EQ(dayView()->frame(), Rect(8, 0, 320, 568));
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(dayView()->convertRectToView(dayView()->bounds(), nullptr), Rect(0, 0, 568, 320));
    expectRestingOn(11);
    EXPECT_EQ(host->reportCount, 0);
}

TEST_F(DayPager, PresentedUnderANavigationBarAtNightItShowsTheEndOfTheDay)
{
    // Set before the pager is made, so that its first position is chosen for the evening.
    device.environment().setNow(march(11, 20, 30));
    host = make<PagerHost>();
    pager = host->pager;
    const auto root = make<ViewController>();
    device.show(root);
    const auto navigation = make<NavigationController>(pager);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    root->presentViewControllerAnimatedCompletion(navigation, false);
    rest();

    // The pager is given its height only after it was first laid out.
    const Point midnight = dayView()->pointAtDateIsAllDay(march(12).absoluteTime(), false);
    EXPECT_TRUE(device.visibleRectOf(dayView()).contains(dayView()->convertPointToView(midnight, nullptr)));
}

TEST_F(DayPager, ATabletKeepsItsGuttersOnScreen)
{
    device.become(Model::Tablet);
    open([](auto& pager) { pager.setGutterWidth(10); });
    // Here the gutters come off the screen's width: 768 less 20 is 748, and the page within loses
    // another 20.
    EXPECT_EQ(scroller()->frame(), Rect(10, 0, 748, 1024));
    EXPECT_EQ(dayView()->frame(), Rect(10, 0, 728, 1024));
}

TEST_F(DayPager, TheHostCanRefuseSwipesOrDriveThePagerItself)
{
    open();
    host->allowsSwipe = false;
    finger.press({250, 400}).fling(-150, 0);
    expectRestingOn(11);

    // Ignored until the host has announced that it controls the scrolling.
    pager->setToDayNormalizedOffset(march(11), -0.25f);
    EXPECT_EQ(shownOffset(), 0);
    pager->beginExternallyControlledScrolling();
    pager->setToDayNormalizedOffset(march(11), -0.25f);
    // A quarter of a 320-point page; the sign of the offset is that of the distance from rest.
    EXPECT_EQ(shownOffset(), -80);
    pager->setToDayNormalizedOffset(march(10), 0.25f);
    EXPECT_EQ(pager->displayDate().day, 10);
    EXPECT_EQ(shownOffset(), 80);
    pager->setToDayNormalizedOffset(march(16), 0);
    pager->endExternallyControlledScrolling();
    expectRestingOn(16);
}

TEST_F(DayPager, TheAllDayBandBlendsBetweenTwoDays)
{
    addAllDayEvent("Fair", march(11));
    open([](auto& pager) { pager.setAnimateAllDayAreaHeight(true); });
    const auto strip = pager->currentAllDayView();
    EXPECT_EQ(strip->frame().height, strip->naturalHeight());
    // 480 is one and a half pages, halfway from the 11th to the 12th. The 12th has no all-day
    // event, so the band is at half its height.
    scroller()->setContentOffset({480, 0});
    EXPECT_EQ(pager->displayDate().day, 11);
    EXPECT_NEAR(strip->frame().height, strip->naturalHeight() / 2, 0.5);
}

TEST_F(DayPager, PrefersTheNextEventThatIsNotOver)
{
    addEvent("Over", march(11, 8));
    addEvent("Early", march(12, 8));
    open();
    const auto preferred = [&](int day) {
        return pager->preferredEventToSelectOnDate({march(day), CalCalendar().timeZone()});
    };
    EXPECT_EQ(preferred(11)->title(), "Day 11");
    EXPECT_EQ(preferred(12)->title(), "Early");
    // The 14th has an event too, but its page is not loaded while the 11th is shown.
    EXPECT_EQ(preferred(14), nullptr);
}

TEST_F(DayPager, ItsZoneIsItsOwn)
{
    open();
    const TimeZone shared = CalCalendar().timeZone();
    const TimeZone tokyo = zoneNamed("Asia/Tokyo");
    pager->setTimeZone(tokyo);
    // A change of locale makes the calendar settings reload, and the pager's own zone has to
    // survive that.
    device.environment().setLocale("de_DE");
    device.settle();
    EXPECT_EQ(Date(dayView()->dayStart()), dateAt(tokyo, 2026, 3, 11));
    EXPECT_EQ(CalCalendar().timeZone(), shared);
}

} // namespace
} // namespace vesprane
