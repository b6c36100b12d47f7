/*
 * Plays touches on the pager of a simulated device and checks what reaches the event store, the
 * held box and the host. A test fills the store, opens the pager, then presses or grabs, moves and
 * drops; drop() also waits, so the checks after it see a finished state. Store and box are checked
 * separately because a drag can end with the box held and nothing saved. The box stays after a
 * drop, and several tests go on from it without a new hold. The last test drives the gesture
 * controller alone, with a client in place of the pager.
 */
#include "PagerTest.h"

#include "vesprane/editor/ZvEventEditViewController.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"

namespace vesprane {
namespace {

using testing::ElementsAre;

class EventDragging : public PagerTest {
protected:
    // Turns hours into the points that a finger must travel. The height of an hour depends on the
    // orientation, so a distance is worth its hours only in the orientation in which it was
    // computed.
    float hours(float count) const
    {
        return count * ZvDayTimeView::hourHeightForOrientation(pager->interfaceOrientation());
    }
    // Serves both as a place to touch and as a position in the window, which agree because the
    // pager fills the screen. It depends on the day view that shows at the moment of the call, so
    // compute it right before use.
    Point pointAt(Date date) const { return {160, dayView()->pointAtDateIsAllDay(date.absoluteTime(), false).y}; }
    Ref<ZvDayOccurrenceView> box() const { return pager->gestureController()->draggingView(); }
    // A second is well past the long-press delay, for 510ms are enough elsewhere in these tests.
    // The finger stays down, so a move can be chained on.
    Finger& grab(std::string_view title) { return finger.press(title).hold(1s); }

    // Rests after lifting the finger, so that what the release sets going has ended before the
    // caller looks.
    void drop()
    {
        finger.release();
        rest();
    }

    // Asks stored() instead of reading the dates of the event passed in, since the test's own
    // object need not carry a change that was saved through the pager.
    void expectStored(const Ref<ZvEvent>& event, Date start, Date end)
    {
        EXPECT_EQ(stored(event)->startDate(), start);
        EXPECT_EQ(stored(event)->endDate(), end);
    }

    // The state after a finished drag: the box is still there, carries the right occurrence and is
    // drawn at its time, give or take 1.5 points. A negative highlightedHour() means that no hour
    // is highlighted. ASSERT_TRUE leaves only this helper, so the calling test runs on after a
    // failure here.
    void expectHeldAt(Date start)
    {
        ASSERT_TRUE(box());
        EXPECT_EQ(box()->occurrence()->startDate(), start);
        EXPECT_NEAR(box()->convertPointToView({}, nullptr).y, pointAt(start).y, 1.5);
        EXPECT_FALSE(pager->gestureController()->isBusy());
        EXPECT_LT(dayView()->highlightedHour(), 0);
    }

    std::vector<Date> storedStarts()
    {
        std::vector<Date> starts;
        for (const auto& event : storedEvents())
            starts.push_back(event->startDate());
        return starts;
    }
};

TEST_F(EventDragging, AMoveIsSavedOnAQuarterHourAndTheNextNeedsNoHold)
{
    const auto event = addEvent("Review", today(11));
    open();
    // 1.1 hours take the start from 11:00 to 12:06, which snaps to 12:00. The highlight names that
    // hour while the finger is still down.
    grab("Review").moveBy(0, hours(1.1f));
    EXPECT_EQ(dayView()->highlightedHour(), 12);
    EXPECT_TRUE(pager->occurrenceViewForEvent(event)->dimmed());
    drop();
    expectStored(event, today(12), today(13));
    expectHeldAt(today(12));

    // The box is held since the first drop, so a plain press moves it. 12:00 plus 1.2 hours is
    // 13:12, and the nearest quarter is 13:15.
    finger.press(box()).moveBy(0, hours(1.2f));
    drop();
    expectStored(event, today(13, 15), today(14, 15));

    // A tap on the box selects its event and also lets go of it, which ends the dimming of the
    // event's own view.
    finger.tap(box());
    EXPECT_TRUE(event->isEqual(host->selected));
    EXPECT_FALSE(box() || pager->occurrenceViewForEvent(event)->dimmed());
}

/// A host that has not yet heard of a change: it answers with the events that it read before.
class UnhearingSource final : public Object, public ZvDayViewControllerDataSource {
public:
    explicit UnhearingSource(std::vector<Ref<ZvEvent>> events) : _events(std::move(events)) {}

    Ref<CalendarOccurrencesCollection> dayViewControllerEventsForStartDateEndDate(const Ref<ZvDayViewController>&,
                                                                                  Date start, Date end) override
    {
        CalendarOccurrencesCollection::Occurrences found;
        for (const auto& event : _events) {
            // Takes what overlaps the range: an event that ends exactly at its start, or begins
            // exactly at its end, is left out.
            if (event->startDate() < end && event->endDate() > start)
                found.push_back(event);
        }
        return make<CalendarOccurrencesCollection>(std::move(found));
    }

private:
    // Fixed at construction, so an event removed from the store later is still answered.
    const std::vector<Ref<ZvEvent>> _events;
};

TEST_F(EventDragging, ATapOnAnOccurrenceThatIsNoLongerStoredSelectsNothing)
{
    const auto gone = addEvent("Review", today(11));
    const auto kept = addEvent("Lunch", today(13));
    open();
    // The events must be read before the removal below. Otherwise Review would vanish from the
    // screen and there would be nothing stale to tap.
    const auto source = make<UnhearingSource>(store->eventsMatchingPredicate(
        store->predicateForEventsWithStartDateEndDateCalendars(today(0), today(23), std::nullopt)));
    pager->setDataSource(source);
    ASSERT_FALSE(store->removeEventSpanError(gone, Span::All));
    rest();
    ASSERT_TRUE(device.shows("Review"));

    finger.tap("Review");
    EXPECT_FALSE(host->selected);
    finger.tap("Lunch");
    EXPECT_TRUE(kept->isEqual(host->selected));
}

TEST_F(EventDragging, MerelyHoldingChangesNothing)
{
    // Five past lies off the quarter-hour grid, so a wobble of one point that counted as a move
    // would show up as a snap to 11:00.
    const auto event = addEvent("Review", today(11, 5));
    open();
    grab("Review").moveBy(1, 1);
    drop();
    expectStored(event, today(11, 5), today(12, 5));
    expectHeldAt(today(11, 5));
    EXPECT_TRUE(box()->drawsResizeHandles());

    finger.tap(pointAt(today(16)));
    EXPECT_FALSE(box());
}

TEST_F(EventDragging, HandlesResizeDownToHalfAnHour)
{
    const auto event = addEvent("Review", today(11), 2h);
    open();
    grab("Review");
    drop();
    // Handle 0 moves the start and handle 1 the end. The box is asked for again at each pull, so
    // the lambda does not depend on one view outliving a drop.
    const auto pull = [&](int handle, float distance) {
        finger.press(box()->arrayOfResizeHandles()[handle]).moveBy(0, hours(distance));
        drop();
    };
    pull(1, 1.5f);
    expectStored(event, today(11), today(14, 30));
    pull(0, -0.75f);
    expectStored(event, today(10, 15), today(14, 30));
    // The end would go from 14:30 to 9:30, before the start. It stops at 10:45, half an hour after
    // 10:15.
    pull(1, -5);
    expectStored(event, today(10, 15), today(10, 45));
    // The start would go to 12:15, but with the end at 10:45 it can be no later than 10:15, where
    // it already is.
    pull(0, 2);
    expectStored(event, today(10, 15), today(10, 45));
}

TEST_F(EventDragging, AnEndPulledOverANeighbourIsDrawnAsTheDayLaysThemOut)
{
    const auto inWindow = [](const Ref<View>& view) { return view->convertRectToView(view->bounds(), nullptr); };
    const auto pullEnd = [&](const char* title, float distance) {
        grab(title);
        drop();
        finger.press(box()->arrayOfResizeHandles()[1]).moveBy(0, hours(distance));
        drop();
    };
    // Reads a single row of pixels, 7 points below the top of the frame, and leaves out 8 points
    // at either side.
    const auto acrossTitle = [&](const Rect& frame) {
        std::vector<Color> colors;
        for (float x = frame.x + 8; x < frame.maxX() - 8; ++x)
            colors.push_back(device.colorAt({x, frame.y + 7}));
        return colors;
    };
    // A box drawn over the neighbour would show the neighbour's title through itself, in other colours.
    const auto expectSameInk = [](const std::vector<Color>& seen, const std::vector<Color>& fresh) {
        ASSERT_EQ(seen.size(), fresh.size());
        const auto darkness = [](const Color& color) { return -(color.red + color.green + color.blue); };
        // The projection is the negated sum of the channels, so the largest element is the darkest
        // colour, taken to be that of the text. The limit below makes sure that the row has
        // crossed dark text at all; on a bare background the comparison would prove nothing.
        const Color ink = *std::ranges::max_element(fresh, {}, darkness);
        ASSERT_LT(ink.red + ink.green + ink.blue, 1.5f);
        for (std::size_t x = 0; x < fresh.size(); ++x) {
            if (fresh[x] == ink) {
                EXPECT_EQ(seen[x], ink) << "at " << x;
            }
        }
    };
    // Letting go lays the day out afresh.
    const auto expectDrawnAsLaidOut = [&](const Ref<ZvEvent>& held, const Ref<ZvEvent>& neighbour) {
        ASSERT_TRUE(box());
        // Frames and colours of the held state must be taken before the tap, which removes the
        // box. Afterwards the day's own layout is the measure: the held box may be narrower than
        // that, but not wider.
        const Rect heldBox = inWindow(box());
        const Rect neighbourBox = inWindow(pager->occurrenceViewForEvent(neighbour));
        const auto seen = acrossTitle(neighbourBox);
        finger.tap(pointAt(today(12, 30)));
        rest();
        ASSERT_FALSE(box());
        const Rect laidOut = inWindow(pager->occurrenceViewForEvent(held));
        EXPECT_NEAR(heldBox.x, laidOut.x, 1);
        EXPECT_LE(heldBox.width, laidOut.width);
        EXPECT_NEAR(heldBox.y, laidOut.y, 2);
        EXPECT_NEAR(heldBox.height, laidOut.height, 2);
        EXPECT_EQ(inWindow(pager->occurrenceViewForEvent(neighbour)), neighbourBox);
        expectSameInk(seen, acrossTitle(neighbourBox));
    };

    // The later event now begins below the earlier one's text and is laid over it, indented.
    const auto review = addEvent("Review", today(10), 30min);
    const auto lunch = addEvent("Lunch", today(10, 30), 30min);
    open();
    pullEnd("Review", 0.5f);
    ASSERT_EQ(stored(review)->endDate(), today(11));
    EXPECT_GT(inWindow(pager->occurrenceViewForEvent(lunch)).x, inWindow(box()).x);
    // What shows there is the neighbour, so a press there does not take the held box along.
    finger.press(inWindow(pager->occurrenceViewForEvent(lunch)).center()).hold(1s).moveBy(0, hours(1));
    drop();
    expectStored(review, today(10), today(11));
    expectDrawnAsLaidOut(review, lunch);

    // Events that begin together share the width, each in its column.
    const auto call = addEvent("Call", today(14), 20min);
    const auto talk = addEvent("Talk", today(14), 1h);
    rest();
    // 14:20 plus half an hour is 14:50, which is off the quarter-hour grid, so the check below
    // asks only that the end has moved later.
    pullEnd("Call", 0.5f);
    ASSERT_GT(stored(call)->endDate(), today(14, 20));
    expectDrawnAsLaidOut(call, talk);
}

TEST_F(EventDragging, HoldingAnEmptySpotMakesAnHourAroundTheFinger)
{
    addAllDayEvent("Fair", today());
    open();
    // The new hour is centred on the finger: 14:00 gives 13:30 to 14:30.
    finger.press(pointAt(today(14))).hold(510ms);
    drop();
    ASSERT_TRUE(host->edited);
    EXPECT_EQ(host->edited->startDate(), today(13, 30));
    EXPECT_EQ(host->edited->endDate(), today(14, 30));
    // Stands in for Cancel in the host's editor, after which the pager has to take the new event
    // off the screen itself.
    pager->editorDidCancelEditingEvent(host->edited);
    EXPECT_FALSE(device.shows("New Event"));

    // This point lies in the all-day strip at the top, so the hold makes an event for the whole
    // day. The one stored event at the end is Fair: neither new event was saved by being dropped.
    finger.press({20, 12}).hold(1s);
    drop();
    EXPECT_TRUE(host->edited->isAllDay());
    EXPECT_EQ(host->edited->startDate(), today());
    EXPECT_EQ(storedEvents().size(), 1u);
}

TEST_F(EventDragging, ATabletsNewEventCanBeResizedAtOnceAndAfterItsEditor)
{
    device.become(Model::Tablet);
    open();
    const auto pull = [&](int handle, float distance) {
        finger.press(box()->arrayOfResizeHandles()[handle]).moveBy(0, hours(distance));
        drop();
    };
    finger.press(pointAt(today(14))).hold(1s);
    drop();
    ASSERT_TRUE(host->edited);
    ASSERT_TRUE(box() && box()->drawsResizeHandles());
    // Both pulls are compared with this, as resizing must not scroll the day away under the
    // finger.
    const float firstVisibleSecond = static_cast<float>(pager->firstVisibleSecond());
    // The end goes from 14:30 to 15:30 on the event that the host is editing, before anything has
    // been saved.
    pull(1, 1);
    EXPECT_EQ(pager->firstVisibleSecond(), firstVisibleSecond);
    EXPECT_EQ(host->edited->endDate(), today(15, 30));

    // As the host's editor does on Done.
    host->edited->setTitle("Lunch");
    ASSERT_FALSE(host->model->eventStore()->saveEventSpanError(host->edited, Span::ThisOccurrence));
    pager->editorDidSaveEvent(host->edited);
    rest();
    ASSERT_TRUE(box() && box()->drawsResizeHandles());
    // The event is stored by now, so this pull has to reach the store: the start goes from 13:30
    // to 13:00 and the end of the first pull is kept.
    pull(0, -0.5f);
    EXPECT_EQ(pager->firstVisibleSecond(), firstVisibleSecond);
    expectStored(host->edited, today(13), today(15, 30));
}

TEST_F(EventDragging, TheEdgeTurnsPagesAtAGrowingPaceAndALevelDragKeepsTheTime)
{
    const auto event = addEvent("Review", today(11));
    open();
    // The first page turns almost at once. The next still waits 770ms later but has come after
    // 60ms more, and the third takes at most 640ms. The 12 points downwards do not count as a
    // change of time, so the event still starts at 11:00.
    grab("Review").moveBy(110, 12, 16ms).hold(100ms);
    EXPECT_EQ(pager->displayDate().day, 12);
    finger.hold(770ms);
    EXPECT_EQ(pager->displayDate().day, 12);
    finger.hold(60ms);
    EXPECT_EQ(pager->displayDate().day, 13);
    finger.hold(640ms);
    EXPECT_EQ(pager->displayDate().day, 14);
    drop();
    expectStored(event, march(14, 11), march(14, 12));
    expectHeldAt(march(14, 11));
    EXPECT_EQ(host->reportedDay, 14);
    // Three pages have turned, but the host has counted a single report, for the day on which the
    // drag ended.
    EXPECT_EQ(host->reportCount, 1);
}

TEST_F(EventDragging, TheBottomEdgeScrollsToTheEndOfTheDay)
{
    const auto event = addEvent("Review", today(11));
    open();
    // The argument of the last moveTo is evaluated after the hold, so it gives the place of 20:30
    // once the day has scrolled. The finger ends at the middle of the hour: 20:30 gives 20:00 to
    // 21:00.
    grab("Review").moveTo({180, 560}).hold(3s).moveTo(pointAt(today(20, 30)));
    drop();
    expectStored(event, today(20), today(21));
}

TEST_F(EventDragging, AnEventGoesIntoTheAllDayStripAndOutAgainAlsoOnAShortDay)
{
    // Must come first, since today() follows this clock. Clocks in the United States go forward on
    // 8 March 2026, which leaves that day 23 hours.
    device.environment().setNow(march(8, 10));
    addAllDayEvent("Fair", today());
    const auto event = addEvent("Review", today(11));
    open();
    grab("Review").moveTo({180, 8}, 100ms);
    EXPECT_TRUE(dayView()->isAllDayLabelHighlighted());
    drop();
    EXPECT_TRUE(stored(event)->isAllDay());
    // The end is the last second before the next midnight. Adding 24 hours to the start would
    // overshoot into 9 March on a day of 23 hours.
    expectStored(event, march(8), march(9) - 1);

    finger.press(box()).moveTo({180, 300}).hold(300ms);
    // Measured from the box and not from the finger, because the box has changed its shape and
    // place on leaving the strip. Back among the hours it lasts one hour again.
    finger.moveBy(0, pointAt(today(13)).y - box()->frame().y);
    drop();
    EXPECT_FALSE(stored(event)->isAllDay());
    expectStored(event, today(13), today(14));
}

TEST_F(EventDragging, AnEventOfSeveralDaysMovesAsAWholeFromItsLastDay)
{
    const auto event = addEvent("Night train", march(10, 22), 14h);
    open();
    // The event runs from 22:00 on 10 March to 12:00 on 11 March. Two hours later is midnight to
    // 14:00, so the start moves although it lies on a day that does not show.
    finger.press(pointAt(today(11))).hold(1s).moveBy(0, hours(2));
    drop();
    expectStored(event, march(11), today(14));
}

TEST_F(EventDragging, AnEventBefore2001SnapsLikeAnyOther)
{
    // Counted from the start of 2001, times in 1999 are negative, where rounding towards zero goes
    // the other way than for later dates. 11:00 plus 1.2 hours is 12:12 and must still become
    // 12:15.
    device.environment().setNow(dateAt(1999, 5, 4, 10));
    const auto event = addEvent("Review", today(11));
    open();
    grab("Review").moveBy(0, hours(1.2f));
    drop();
    expectStored(event, today(12, 15), today(13, 15));
}

TEST_F(EventDragging, ARepeatingEventAsksWhichOccurrencesMove)
{
    // Four occurrences, from 10 to 13 March, so there is one before the dragged day to show what
    // stays behind.
    addRepeatingEvent("Gym", march(10, 11), 1h, RecurrenceFrequency::Daily,
                      ZvRecurrenceEnd::recurrenceEndWithEndDate(march(13, 11)));
    open();
    const auto moveAndAnswer = [&](std::string_view answer) {
        grab("Gym").moveBy(0, hours(2));
        drop();
        finger.tap(answer);
        rest();
    };
    moveAndAnswer("Cancel");
    expectHeldAt(today(11));
    EXPECT_THAT(storedStarts(), ElementsAre(march(10, 11), march(11, 11), march(12, 11), march(13, 11)));

    // Moves the occurrence of 11 March and the two after it from 11:00 to 13:00; the one before
    // keeps its time.
    moveAndAnswer("Future Events");
    EXPECT_THAT(storedStarts(), ElementsAre(march(10, 11), march(11, 13), march(12, 13), march(13, 13)));
    // Starts from 13:00 now, so two hours more make 15:00, for 11 March alone.
    moveAndAnswer("This Event");
    EXPECT_THAT(storedStarts(), ElementsAre(march(10, 11), march(11, 15), march(12, 13), march(13, 13)));
    expectHeldAt(today(15));
}

TEST_F(EventDragging, AHostThatSavesDragsHearsNothingOfACancelledQuestion)
{
    addRepeatingEvent("Gym", march(10, 11), 1h, RecurrenceFrequency::Daily,
                      ZvRecurrenceEnd::recurrenceEndWithEndDate(march(13, 11)));
    open();
    host->savesDragsItself = true;
    grab("Gym").moveBy(0, hours(2));
    drop();
    finger.tap("Cancel");
    rest();
    // The question comes before the host's turn to save, so Cancel must leave the host without an
    // event.
    EXPECT_FALSE(host->handled);
    expectHeldAt(today(11));
    EXPECT_THAT(storedStarts(), ElementsAre(march(10, 11), march(11, 11), march(12, 11), march(13, 11)));
}

TEST_F(EventDragging, WhatCannotBeEditedStaysAndCreatesNothing)
{
    const auto invitation = addInvitation("Board", today(11));
    open();
    grab("Board").moveBy(0, hours(2));
    drop();
    // Refuses the hold on an empty spot, while the invitation above was tried with holds still
    // allowed.
    host->allowsLongPress = false;
    finger.press(pointAt(today(15))).hold(1s);
    drop();
    EXPECT_FALSE(box() || host->edited);
    expectStored(invitation, today(11), today(12));
}

TEST_F(EventDragging, AFlingBouncesAnEventBackAndThrowsANewOneAway)
{
    const auto event = addEvent("Review", today(11));
    open();
    // Leaves the screen at speed, 200 points in 50ms, which counts as throwing the event and not
    // as dropping it there.
    const auto fling = [&] {
        finger.fling(0, 200, 50ms);
        rest();
    };
    grab("Review");
    fling();
    expectHeldAt(today(11));
    finger.press(box()->arrayOfResizeHandles()[1]).hold(300ms);
    fling();
    expectHeldAt(today(11));
    expectStored(event, today(11), today(12));

    // The tap lets go of the box that is still held from before, so that the hold which follows
    // starts a new event.
    finger.tap(pointAt(today(14))).press(pointAt(today(14))).hold(1s);
    fling();
    EXPECT_FALSE(box() || host->edited || device.shows("New Event"));
}

TEST_F(EventDragging, AnEdgeFlungFromWhereItStoodStillEnds)
{
    addEvent("Review", today(11), 30min);
    open();
    grab("Review");
    drop();
    // At half an hour the end cannot go up any further, so the edge has not moved when it is flung
    // and has no way to go back. The drag must end all the same, which expectHeldAt sees from
    // isBusy().
    finger.press(box()->arrayOfResizeHandles()[1]).hold(300ms).fling(0, -70, 16ms);
    rest();
    expectHeldAt(today(11));
}

TEST_F(EventDragging, ReportsThatArriveTogetherAreNoFling)
{
    const auto event = addEvent("Review", today(11));
    open();
    grab("Review").moveBy(0, hours(0.5f)).hold(300ms);
    // The touches go straight to the application with no time passing between them. A speed taken
    // from the last two reports alone would be enormous, yet the finger had rested before and this
    // is a plain drop, an hour below the start.
    const Point end = finger.location() + Point{0, hours(0.5f)};
    device.application().handleTouch(1, TouchPhase::Moved, finger.location() + Point{0, 5});
    device.application().handleTouch(1, TouchPhase::Moved, end);
    device.application().handleTouch(1, TouchPhase::Ended, end);
    rest();
    expectStored(event, today(12), today(13));
}

TEST_F(EventDragging, ARefusedSavePutsEventAndBoxBack)
{
    const auto event = addEvent("Review", today(11), 1h, workCalendar());
    open();
    grab("Review").moveBy(0, hours(2));
    // Comes after the drag has begun, so that the event can still be picked up and it is the save
    // that fails.
    ASSERT_FALSE(provider.updateCalendar(workCalendar(), [](CalendarRecord& record) { record.isReadOnly = true; }));
    drop();
    EXPECT_TRUE(device.environment().consoleContains("Error moving event"));
    expectStored(event, today(11), today(12));
    expectHeldAt(today(11));
}

TEST_F(EventDragging, AnOpenEditorOrTheHostSavesInsteadOfThePager)
{
    const auto event = addEvent("Review", today(11));
    open();
    host->savesDragsItself = true;
    grab("Review").moveBy(0, hours(1));
    drop();
    ASSERT_TRUE(host->handled);
    EXPECT_EQ(host->handled->startDate(), today(12));

    host->savesDragsItself = false;
    const auto editor = make<ZvEventEditViewController>(host->handled, host->model->eventStore());
    pager->setCurrentEditor(editor);
    // Puts the box on the event without a hold, so the next press can move it at once.
    pager->gestureController()->forceStartWithOccurrence(host->handled);
    rest();
    finger.press(box()).moveBy(0, hours(2));
    drop();
    // Neither drag was written to the store: the first went to the host, the second, from 12:00 to
    // 14:00, into the open editor, which shows it as 2:00.
    expectStored(event, today(11), today(12));
    device.show(editor);
    EXPECT_TRUE(device.shows("2:00"));
}

TEST_F(EventDragging, APressWhileThePageStillSpringsIsForTheDayThatShows)
{
    const auto event = addEvent("Review", march(12, 11));
    open();
    finger.press({250, 400}).fling(-150, 0);
    // Stops in the middle of the page animation. The press must find the event of 12 March; taken
    // for the day before, the drag would save a wrong date.
    device.advance(250ms);
    grab("Review").moveBy(0, hours(1));
    drop();
    expectStored(event, march(12, 12), march(12, 13));
}

TEST_F(EventDragging, SurvivesASecondFingerAndAReload)
{
    const auto event = addEvent("Review", today(11));
    addEvent("Lunch", today(16));
    open();
    grab("Review").moveBy(0, hours(1));
    Finger second(device, 2);
    // With the first finger still dragging, these taps and this fling must neither select Lunch
    // nor turn the page.
    second.tap("Lunch").tap(pointAt(today(18))).press({280, 450}).fling(-200, 0);
    addEvent("Call", today(15));
    finger.hold(1s);
    EXPECT_TRUE(device.shows("Call"));
    // The reload that brought Call has to dim the dragged event again, or it would show twice.
    EXPECT_TRUE(pager->occurrenceViewForEvent(event)->dimmed());

    finger.moveBy(0, hours(1));
    drop();
    EXPECT_FALSE(host->selected);
    expectStored(event, today(13), today(14));
}

TEST_F(EventDragging, ACancelledTouchOrARotationLeavesEverythingAsItWas)
{
    const auto event = addEvent("Review", today(11));
    open();
    finger.press(pointAt(today(15))).hold(1s).cancel();
    rest();
    EXPECT_FALSE(box() || host->edited);

    grab("Review").moveBy(0, hours(2)).cancel();
    rest();
    expectHeldAt(today(11));

    finger.press(box()).moveBy(0, hours(2));
    // Turns the device while the finger is down, which ends the drag without a move. The release
    // that follows must not save anything.
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    drop();
    expectHeldAt(today(11));
    EXPECT_GT(box()->frame().width, 480);

    // The page has turned to 12 March when the touch is cancelled. It stays there and the host is
    // told, but the event remains on 11 March and no box is left.
    finger.press(box()).moveBy(120, 0).hold(200ms).cancel();
    rest();
    EXPECT_FALSE(box());
    EXPECT_EQ(host->reportedDay, 12);
    expectStored(event, today(11), today(12));
}

TEST_F(EventDragging, AnEventDeletedElsewhereEndsItsDragAndItsQuestion)
{
    const auto event = addEvent("Review", today(11));
    const auto series = addRepeatingEvent("Gym", today(14), 1h, RecurrenceFrequency::Daily);
    open();
    grab("Review").moveBy(0, hours(1));
    ASSERT_FALSE(otherStore()->removeEventSpanError(stored(event), Span::ThisOccurrence));
    // The removal arrives while the finger is down. Moving on and lifting it must then do nothing.
    finger.hold(1s).moveBy(0, hours(1));
    EXPECT_FALSE(device.shows("Review"));
    drop();

    grab("Gym").moveBy(0, hours(1));
    drop();
    // Here the question is already on the screen and must go together with the series that it asks
    // about.
    ASSERT_FALSE(otherStore()->removeEventSpanError(stored(series), Span::ThisAndFuture));
    rest();
    EXPECT_FALSE(box() || device.shows("repeating"));
    EXPECT_TRUE(storedEvents().empty());
}

TEST_F(EventDragging, ThePagerMayGoInTheMiddleOfAQuestion)
{
    addRepeatingEvent("Gym", today(11), 1h, RecurrenceFrequency::Daily);
    open();
    grab("Gym").moveBy(0, hours(1));
    drop();
    // Held on its own, so that after the pager is gone the event can be checked for a move that
    // was not taken back.
    const Ref<ZvEvent> dragged = pager->gestureController()->event();
    const Weak<ZvDayViewController> watched = pager;
    device.window()->setRootViewController(nullptr);
    // The host holds the pager as well, so both references have to go. If the weak one still locks
    // after that, the open question keeps the pager alive.
    host = nullptr;
    pager = nullptr;
    device.settle();
    EXPECT_FALSE(watched.lock());
    EXPECT_FALSE(dragged->hasChanges());
    EXPECT_FALSE(device.shows("repeating"));
}

TEST_F(EventDragging, AnUntimedClientGetsTheBarePoints)
{
    // The first point and the final one go into the same list, so their order can be checked. A
    // cancel empties it and would not pass unnoticed.
    struct Client final : Object, ZvEventGestureControllerUntimedDelegate {
        Ref<View> touchTrackingViewForEventGestureController(const Controller&) override { return view; }
        bool eventGestureControllerShouldAllowLongPress(const Controller&) override { return true; }
        void eventGestureControllerSetUpAtPoint(const Controller&, Point point) override { points.push_back(point); }
        void eventGestureControllerUpdateToPoint(const Controller&, Point point) override { latest = point; }
        void eventGestureControllerCommitToPoint(const Controller&, Point point) override { points.push_back(point); }
        void eventGestureControllerCancelled(const Controller&) override { points.clear(); }
        void eventGestureControllerScrollTimerFired(const Controller&) override { ++ticks; }

        const Ref<View> view = make<View>(Rect(0, 100, 320, 300));
        std::vector<Point> points;
        Point latest;
        int ticks = 0;
    };
    const auto client = make<Client>();
    const auto controller = make<ZvEventGestureController>(client->view);
    controller->setUntimedDelegate(client);
    // Holds the final point back: after the release the list still has one entry, and the second
    // arrives when the block is lifted.
    controller->setCommitBlocked(true);
    device.show(client->view);

    // The view begins at y = 100, so the touch at 50, 150 is 50, 50 in the view and the move ends
    // at 70, 80. The ticks are counted a second after the release, so a timer that ran on would
    // raise the number.
    finger.press({50, 150}).hold(1s).moveBy(20, 30, 16ms).hold(910ms).release().hold(1s);
    EXPECT_EQ(client->ticks, 27);
    EXPECT_EQ(client->latest, (Point{70, 80}));
    EXPECT_EQ(client->points.size(), 1u);
    controller->setCommitBlocked(false);
    EXPECT_THAT(client->points, ElementsAre(Point{50, 50}, Point{70, 80}));
}

} // namespace
} // namespace vesprane
