/*
 * Plays out what a person can do with an invitation in the event details, in the day preview and
 * in the wrapper controllers, and compares the screen with the store afterwards. Most tests add an
 * event, open it, tap by visible text, and then read the stored events and the actions recorded by
 * the host. Changes from elsewhere, a calendar turned read-only and a second process that locks
 * the database show how the screen copes when its data moves or a save is refused. A refused
 * action must not be reported to the host. The last tests lay out and tap the strip of answer
 * buttons by itself.
 */
#include "DetailsTest.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "support/store/OtherProcess.h"
#include "vesprane/details/invitations/CalendarInvitationPopoverWrapperController.h"
#include "vesprane/details/invitations/CalendarInvitationWrapperController.h"
#include "vesprane/details/invitations/ZvDayPreviewController.h"

#include <array>

namespace vesprane {

namespace {

using enum ParticipantStatus;
using testing::ElementsAre;
using testing::IsEmpty;

class Invitation : public DetailsTest {
protected:
    /// Three days from today; answers the second.
    Ref<ZvEvent> addSeries(ParticipantStatus answer)
    {
        // Daily with a count of 3 gives today, tomorrow and the day after, at nine. The middle one
        // is returned so that a test can tell whether earlier and later occurrences were touched.
        addInvitation("Sync", today(9), 1h, answer, [](ZvEvent& event) {
            event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Daily, 1,
                                                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(3)));
        });
        return occurrence("Sync", today() + kSecondsPerDay);
    }

    // One answer per stored occurrence, in the order of storedEvents(), so for a series from
    // addSeries the second element belongs to the opened occurrence.
    std::vector<ParticipantStatus> storedAnswers()
    {
        std::vector<ParticipantStatus> answers;
        for (const auto& event : storedEvents())
            answers.push_back(event->participationStatus());
        return answers;
    }

    // 0 is Accept, 1 is Maybe and 2 is Decline. The strip must be on screen, as the view found is
    // dereferenced.
    int selectedAnswer() { return device.viewOfClass<YqEventStatusButtonsView>()->selectedButtonIndex(); }

    // Stands in for the organizer calling off one occurrence or the whole series. It saves through
    // the provider, so the calendar must still be writable.
    void cancel(const Ref<ZvEvent>& event, Span span)
    {
        event->setStatus(EventStatus::Cancelled);
        ASSERT_EQ(provider.deliverEvent(event, span), std::nullopt);
    }
};

TEST_F(Invitation, EachButtonSavesItsAnswerAtOnce)
{
    for (const auto& [button, answer] : {std::pair("Accept", Accepted), {"Maybe", Tentative}, {"Decline", Declined}}) {
        const auto event = addInvitation("Review", today(14));
        open(event);
        finger.tap(button);
        EXPECT_EQ(stored(event)->participationStatus(), answer);
        EXPECT_EQ(stored(event)->invitationStatus(), InvitationStatus::Cleared);
        // The host outlives the round, so its list is emptied here. Otherwise the second round
        // would find two actions.
        EXPECT_THAT(std::exchange(host->actions, {}), ElementsAre(EventViewAction::Responded));
    }
}

TEST_F(Invitation, TheFirstAnswerToASeriesIsForAllOfIt)
{
    open(addSeries(Pending));
    // Saving the comment detaches the occurrence, which must not keep the answer from the others.
    scrollToEnd();
    finger.tap("Comment to organizer").type("Sorry").tap("Decline");
    EXPECT_THAT(storedAnswers(), ElementsAre(Declined, Declined, Declined));
}

TEST_F(Invitation, ALaterAnswerAsksForItsOccurrences)
{
    open(addSeries(Accepted));
    // Leaving the question with Cancel must put the strip back on Accept, report nothing and save
    // nothing.
    finger.tap("Maybe").tap("Cancel");
    EXPECT_EQ(selectedAnswer(), 0);
    EXPECT_THAT(host->actions, IsEmpty());

    // Only the middle occurrence takes the new answer, which detaches it from the series.
    finger.tap("Maybe").tap("Save for This Event");
    EXPECT_THAT(storedAnswers(), ElementsAre(Accepted, Tentative, Accepted));

    // It now differs from its series, so there is nothing to ask.
    finger.tap("Decline");
    EXPECT_THAT(storedAnswers(), ElementsAre(Accepted, Declined, Accepted));
}

TEST_F(Invitation, OnATabletAnAlertAsksAndAllMeansEarlierOccurrencesToo)
{
    // The model is changed before the screen is opened, so the details are built for a tablet.
    device.become(Model::Tablet);
    open(addSeries(Accepted));
    finger.tap("Decline");
    EXPECT_TRUE(device.viewOfClass<AlertView>());
    finger.tap("Save for All Events");
    // The second occurrence was opened, yet the first is declined as well: the choice covers the
    // series from its start and not just from here on.
    EXPECT_THAT(storedAnswers(), ElementsAre(Declined, Declined, Declined));
}

TEST_F(Invitation, ARefusedAnswerIsUndoneAndNotReported)
{
    const auto event = addInvitation("Review", today(14), 1h, Accepted);
    open(event);
    // Held by reference, so the same strip can be asked for its selection after the alert has
    // appeared.
    const auto strip = device.viewOfClass<YqEventStatusButtonsView>();
    finger.press("Decline");
    // Falls between press and release on purpose. The screen hears of the change only on the next
    // turn, so the button is still there to be released and the save itself is what gets refused.
    makeReadOnly(workCalendar());
    finger.release();
    device.settle();

    EXPECT_TRUE(device.shows("Cannot Save Event"));
    EXPECT_TRUE(device.environment().consoleContains("Error saving event"));
    EXPECT_EQ(strip->selectedButtonIndex(), 0);
    // The refused answer must also leave the event object, or a later save would carry it along.
    EXPECT_FALSE(event->hasChanges());
    EXPECT_THAT(host->actions, IsEmpty());
}

TEST_F(Invitation, TheButtonsFollowWhatHappensElsewhere)
{
    const auto event = addInvitation("Review", today(14));
    open(event);
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setParticipationStatus(Declined); });
    EXPECT_EQ(selectedAnswer(), 2);

    // Once the event is cancelled there is nothing left to answer: a message and a delete button
    // take the place of the strip.
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setStatus(EventStatus::Cancelled); });
    EXPECT_TRUE(device.shows("has been canceled"));
    EXPECT_FALSE(device.viewOfClass<YqEventStatusButtonsView>());
    scrollToEnd();
    // The first tap asks and the second, on the button of the same name, confirms.
    finger.tap("Delete Event").tap("Delete Event");
    EXPECT_FALSE(stored(event));
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Deleted));
}

TEST_F(Invitation, AnswersOfAnAccountThatDoesNotTrackThemAreNotShown)
{
    const auto event = addInvitation("Review", today(14), 1h, Accepted);
    // Set before the screen opens. The invitation is stored as accepted, but a source whose
    // statuses are not accurate must show neither a selected button nor the word.
    changeConstraints(workCalendar()->source(), [](auto& constraints) { constraints.statusesAreAccurate = false; });
    open(event);
    EXPECT_EQ(selectedAnswer(), YqEventStatusButtonsView::kNoSelection);
    EXPECT_TRUE(device.shows("Invitees\n"));
    EXPECT_FALSE(device.shows("Accepted"));
}

TEST_F(Invitation, DeletingACancelledOccurrenceSparesASeriesThatStands)
{
    const auto second = addSeries(Accepted);
    // Only the middle day is cancelled, so deleting it must leave the first and the third.
    cancel(second, Span::ThisOccurrence);
    open(second);
    finger.tap("Delete Event").tap("Delete Event");
    EXPECT_EQ(storedEvents().size(), 2U);
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Deleted));

    // Now the series itself is cancelled. Opening its last day and deleting there removes what is
    // left, earlier day included.
    cancel(occurrence("Sync", today()), Span::All);
    open(occurrence("Sync", today() + 2 * kSecondsPerDay));
    finger.tap("Delete Event").tap("Delete Event");
    EXPECT_THAT(storedEvents(), IsEmpty());
}

TEST_F(Invitation, ARefusedRemovalIsNotReportedAsDone)
{
    const auto event = addInvitation("Review", today(14));
    // Cancelled first, because a read-only calendar would refuse this change too.
    cancel(event, Span::All);
    makeReadOnly(workCalendar());
    open(event);
    finger.tap("Delete Event").tap("Delete Event");
    EXPECT_TRUE(device.shows("Cannot Delete"));
    EXPECT_TRUE(stored(event));
    EXPECT_THAT(host->actions, IsEmpty());
}

// The second half is typed without tapping the field again, so the reload after the change must
// keep both the text and the focus. The answer is then saved together with the comment, on top of
// the new location.
TEST_F(Invitation, ACommentSurvivesAChangeWhileItIsTypedAndGoesWithTheAnswer)
{
    const auto event = addInvitation("Review", today(14));
    open(event);
    scrollToEnd();
    finger.tap("Comment to organizer").type("Running");
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setLocation("Room 4"); });
    finger.type(" late").tap("Accept");

    EXPECT_EQ(stored(event)->responseComment(), "Running late");
    EXPECT_EQ(stored(event)->participationStatus(), Accepted);
    EXPECT_EQ(stored(event)->location(), "Room 4");
}

TEST_F(Invitation, AnAnswerRefusedWhileAnotherProcessWritesIsToldOnceAndKeepsTheComment)
{
    const std::string busy = ZvError(ZvErrorCode::DatabaseBusy).localizedDescription;
    // Exactly one alert, and it carries the message for a busy database. Two refused writes that
    // each told of it would give two.
    const auto toldOnce = [&] { return device.viewsOfClass<AlertView>().size() == 1 && device.shows(busy); };
    // The comment's field lets go of it as the answer or Done is tapped, or at its own Return key.
    for (const std::string ending : {"Accept", "Done", "\n"}) {
        const auto event = addInvitation("Review", today(14));
        open(event);
        scrollToEnd();
        // The Return key only ends the comment, so that round still needs an answer and uses
        // Accept, as the first does.
        const std::string answer = ending == "Done" ? "Done" : "Accept";
        {
            // Holds the database until the end of this block. What follows the block runs with the
            // store free again.
            const LockingProcess importer(ZvEventStore::defaultPath());
            finger.tap("Comment to organizer").type("Running late");
            // Return lets go of the field and so tries to save the comment by itself. That refusal
            // gets its own alert, which must be dismissed before the answer is tapped.
            if (ending == "\n") {
                finger.type(ending);
                EXPECT_TRUE(toldOnce());
                finger.tap("OK");
            }
            // This tap can cause two writes, the comment as the field lets go and then the answer,
            // but only one alert may appear.
            finger.tap(answer);
            EXPECT_TRUE(toldOnce()) << ending;
            finger.tap("OK");
            // The text stays for another try, while the selection goes back to none.
            EXPECT_TRUE(device.shows("Running late")) << ending;
            EXPECT_EQ(selectedAnswer(), YqEventStatusButtonsView::kNoSelection) << ending;
            EXPECT_THAT(host->actions, IsEmpty());
        }
        // The same tap again, now with the lock gone, must save the comment without it being typed
        // anew.
        finger.tap(answer);
        EXPECT_EQ(stored(event)->responseComment(), "Running late") << ending;
        // Done sends the comment alone, so the invitation stays pending. The host is still told
        // that a response was given.
        EXPECT_EQ(stored(event)->participationStatus(), answer == "Done" ? Pending : Accepted) << ending;
        EXPECT_THAT(std::exchange(host->actions, {}), ElementsAre(EventViewAction::Responded));
    }
}

TEST_F(Invitation, ChoicesRefusedWhileAnotherProcessWritesWaitForTheNextSave)
{
    const auto event = addInvitation("Review", today(14), 1h, Accepted);
    open(event);
    {
        const LockingProcess importer(ZvEventStore::defaultPath());
        // The choice is refused at once, and OK dismisses the alert. The chosen value stays on the
        // screen and waits in the event.
        finger.tap("Alert").tap("15 minutes before").tap("OK");
        scrollToEnd();
        finger.tap("Show As").tap("Free").tap("OK");
        // An answer is treated differently from the other choices: it is taken back on refusal, so
        // the strip returns to 0, Accept.
        finger.tap("Decline").tap("OK");
        EXPECT_EQ(selectedAnswer(), 0);
        finger.tap("Done");
        // Two choices are waiting, the alert and the availability, but Done tells of their refusal
        // once and keeps the screen open.
        EXPECT_EQ(device.viewsOfClass<AlertView>().size(), 1U);
        finger.tap("OK");
        EXPECT_TRUE(device.shows("Free"));
        EXPECT_TRUE(device.shows("15 minutes before"));
        EXPECT_THAT(host->actions, IsEmpty());
    }
    // With the lock released, Done writes both waiting choices in one go.
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Responded));
    const auto saved = stored(event);
    ASSERT_EQ(saved->alarms().size(), 1U);
    // Offsets are in seconds before the start: 15 * 60 = 900.
    EXPECT_EQ(saved->alarms()[0]->relativeOffset(), -900);
    EXPECT_EQ(saved->availability(), Availability::Free);
    // The refused Decline was undone and must not slip in with this save.
    EXPECT_EQ(saved->participationStatus(), Accepted);
}

TEST_F(Invitation, TheFooterSaysWhyAnInvitationCannotBeAnswered)
{
    using Setter = void (ZvEventViewController::*)(bool);
    // The setters to call with true, and a part of the text then expected. A null text means that
    // the footer stays empty.
    struct Case {
        std::vector<Setter> flags;
        const char* shown;
    };
    const auto event = addInvitation("Review", today(14));
    // The pairs fix the order of precedence: the delegator's message beats the delegate's, being
    // out of date beats the delegator's, and adding to the calendar beats being out of date. That
    // last flag shows nothing when it stands alone.
    for (const auto& [flags, shown] : {
             Case{{&ZvEventViewController::setShowsAddToCalendar}, nullptr},
             Case{{&ZvEventViewController::setShowsDelegateMessage}, "as a delegate"},
             Case{{&ZvEventViewController::setShowsDelegateMessage, &ZvEventViewController::setShowsDelegatorMessage},
                  "Your delegate"},
             Case{{&ZvEventViewController::setShowsDelegatorMessage, &ZvEventViewController::setShowsOutOfDateMessage},
                  "out of date"},
             Case{{&ZvEventViewController::setShowsOutOfDateMessage, &ZvEventViewController::setShowsAddToCalendar},
                  "Add to Calendar"},
         }) {
        open(event, [&flags = flags](ZvEventViewController& screen) {
            for (const Setter flag : flags)
                (screen.*flag)(true);
        });
        scrollToEnd();
        const auto footer = details->tableView()->tableFooterView();
        ASSERT_TRUE(footer);
        // The footer view exists in all five cases; only its content depends on the flags.
        EXPECT_EQ(footer->subviews().empty(), !shown) << (shown ? shown : "nothing");
        EXPECT_TRUE(!shown || device.shows(shown)) << (shown ? shown : "");
    }
}

TEST_F(Invitation, TheCommentStaysAboveTheKeyboardWhichLeavesTheHostsInsets)
{
    // The second is the first with a row of suggestions, shown and taken away while the keyboard is up.
    constexpr std::array kKeyboards{Rect{0, 318, 320, 250}, Rect{0, 280, 320, 288}, Rect{0, 318, 320, 250}};
    // As under a translucent bar and above a toolbar of the host's.
    constexpr EdgeInsets kHostInsets{.top = 64, .bottom = 44};
    // The host's insets are set before the screen is shown, as an embedding application would do
    // it.
    open(addInvitation("Review", today(14)),
         [&](ZvEventViewController& screen) { screen.tableView()->setContentInset(kHostInsets); });
    // Taken after the screen is shown, because the top inset may have been adjusted by then. This
    // is the state to which the table has to return.
    const EdgeInsets before = details->tableView()->contentInset();
    ASSERT_GT(before.top, 0);
    ASSERT_EQ(before.bottom, kHostInsets.bottom);
    // The second round catches insets that add up, such as a bottom inset that was saved while
    // still enlarged by the keyboard.
    for (int time = 0; time < 2; ++time) {
        finger.tap("Comment to organizer");
        // The frames follow one another without the keyboard being hidden, so each must replace
        // the last one's effect and not add to it.
        for (const Rect& keyboard : kKeyboards) {
            device.application().setKeyboardFrame(keyboard);
            device.settle();
            // With the taller keyboard, for instance, the field has to end at 280 or above.
            EXPECT_LE(device.visibleRectOf(device.viewWithText("Comment to organizer")).maxY(), keyboard.y);
            EXPECT_EQ(details->tableView()->contentInset().top, before.top);
        }

        // Return ends the editing, and the empty frame then stands for a hidden keyboard.
        finger.type("\n");
        device.application().setKeyboardFrame({});
        device.settle();
        EXPECT_EQ(details->tableView()->contentInset(), before);
    }
}

TEST_F(Invitation, AnAlertAndTheAvailabilityAreSavedForOneOccurrence)
{
    // The series is already answered, and neither choice below asks which occurrences it is for:
    // both are saved for the opened one alone.
    open(addSeries(Accepted));
    finger.tap("Alert").tap("15 minutes before");
    EXPECT_TRUE(device.shows("15 minutes before"));
    scrollToEnd();
    finger.tap("Show As").tap("Free");

    const auto events = storedEvents();
    ASSERT_EQ(events.size(), 3U);
    ASSERT_EQ(events[1]->alarms().size(), 1U);
    EXPECT_EQ(events[1]->alarms()[0]->relativeOffset(), -900);
    EXPECT_EQ(events[1]->availability(), Availability::Free);
    // The first and the third day keep what they had, so the change did not reach the series.
    for (const auto& other : {events[0], events[2]}) {
        EXPECT_FALSE(other->hasAlarms());
        EXPECT_EQ(other->availability(), Availability::Busy);
    }
}

TEST_F(Invitation, TheDayPreviewShowsTheDayAndTakesAnswers)
{
    addEvent("Lunch", today(13));
    // Starts at 23:00 and ends exactly at midnight. An event that only touches the start of the
    // day does not belong to it, so the preview holds two occurrences, Lunch and Review.
    addEvent("Last night", today() - kSecondsPerHour, 1h);
    const auto event = addInvitation("Review", today(14));
    open(event, [](auto& screen) { screen.setAllowsCalendarPreview(true); });
    finger.tap("Show in Calendar");

    EXPECT_TRUE(device.shows("Wed, Mar 11, 2026"));
    const auto day = device.viewOfClass<ZvDayView>();
    EXPECT_EQ(day->occurrenceViews().size(), 2U);
    // A view that exists may still be scrolled out of sight; a non-empty visible rectangle shows
    // that the preview opens at the event.
    EXPECT_FALSE(device.visibleRectOf(day->occurrenceViewForEvent(event)).isEmpty());
    finger.tap("Accept");
    EXPECT_EQ(stored(event)->participationStatus(), Accepted);
}

TEST_F(Invitation, AnAllDayEventOverAShortDayIsPreviewedOnItsLastDay)
{
    // Covers March 7, 8 and 9. US clocks go forward on March 8, 2026, so in such a zone the three
    // days last 71 hours, and counting them in steps of 24 would miss the true day boundaries by
    // an hour.
    addAllDayEvent("Retreat", dateAt(2026, 3, 7), 3);
    const auto preview = make<ZvDayPreviewController>(addInvitation("Review", dateAt(2026, 3, 9, 14)));
    // The day is built in the store's time zone, so that its start and end are the midnights the
    // store's events are measured by.
    const ZvCalendarDate day(dateAt(2026, 3, 9), store->timeZone());
    // Asked directly for the data of one day, without a day view, so the result does not depend on
    // layout.
    const auto shown = preview->dayViewEventsForStartDateEndDate(nullptr, day, day.calendarDateForEndOfDay());
    EXPECT_EQ(shown->allDayOccurrences().size(), 1U);
}

TEST_F(Invitation, OnATabletTheDayPreviewFitsAPopover)
{
    const auto event = addInvitation("Review", today(14));
    EXPECT_GT(make<ZvDayPreviewController>(event)->preferredContentSize().height, 600);
    // The phone's size exceeds 600 points in height, which a popover must not. The controller is
    // made anew after the change of model, and its size is then fixed at 320 by 600.
    device.become(Model::Tablet);
    EXPECT_EQ(make<ZvDayPreviewController>(event)->preferredContentSize(), Size(320, 600));
}

TEST_F(Invitation, TheWrappersFindTheirEventByItsRow)
{
    const auto event = addInvitation("Review", today(14));
    const std::int32_t row = event->objectID().rowID;
    // No event has the next row, and both factories answer with null instead of a controller
    // without an event.
    EXPECT_FALSE(CalendarInvitationWrapperController::createForEventUID(row + 1));
    EXPECT_FALSE(CalendarInvitationPopoverWrapperController::createForEventUID(row + 1));
    EXPECT_EQ(CalendarInvitationWrapperController::createForEventUID(row)->event()->title(), "Review");

    device.show(Ref<ViewController>(CalendarInvitationPopoverWrapperController::createForEventUID(row)));
    // The popover wrapper offers the preview by itself; in the plain details a test has to allow
    // it first.
    EXPECT_TRUE(device.shows("Show in Calendar"));
    finger.tap("Maybe");
    EXPECT_EQ(stored(event)->participationStatus(), Tentative);
}

TEST_F(Invitation, ButtonsShrinkToFitAndAreMeasuredAnewInAWiderStrip)
{
    // Lays out a fresh strip of the given width, checks how its buttons sit, and returns the font
    // size it settled on.
    const auto layOut = [](float width) {
        const auto strip = make<YqEventStatusButtonsView>(
            Rect(0, 0, width, 38), std::vector<std::string>{"Annehmen", "Vielleicht", "Ablehnen"}, nullptr);
        strip->setTextSizeMode(StatusButtonsTextSize::Large);
        // Forces the layout now, since the strip is never put on screen and its frames are read
        // right below.
        strip->layoutIfNeeded();
        float right = 0;
        for (const auto& button : strip->subviews()) {
            // A button smaller than its intrinsic size would cut off its title.
            EXPECT_EQ(button->frame().size(), button->intrinsicContentSize());
            // Starts at or after the end of the button before it, so the buttons stand from left
            // to right without overlapping.
            EXPECT_GE(button->frame().x, right);
            right = button->frame().maxX();
        }
        // The margin on the right equals the one on the left, so the group is centred.
        EXPECT_EQ(width - right, strip->subviews().front()->frame().x);
        return strip->centerButton()->titleLabel()->font().pointSize;
    };
    // 13 is the smallest size and 17 the largest in this mode, with 270 points landing in between.
    // The widths grow from call to call, so a size remembered from a narrower strip would show up
    // in the next result.
    EXPECT_EQ(layOut(220), 13);
    EXPECT_THAT(layOut(270), testing::AllOf(testing::Gt(13), testing::Lt(17)));
    EXPECT_EQ(layOut(600), 17);
}

TEST_F(Invitation, TheStripReportsOnlyANewChoiceAndShowsItBold)
{
    struct Listener final : Object, YqEventStatusButtonsViewDelegate {
        void eventStatusButtonsViewDidSelectButtonAtIndex(const Ref<YqEventStatusButtonsView>&, int index) override
        {
            taps.push_back(index);
        }
        float eventStatusButtonsViewButtonFontSize(const Ref<YqEventStatusButtonsView>&) override { return 0; }
        void eventStatusButtonsViewCalculatedFontSizeToFit(const Ref<YqEventStatusButtonsView>&, float) override {}
        std::vector<int> taps;
    };
    const auto listener = make<Listener>();
    const auto strip =
        make<YqEventStatusButtonsView>(Rect(0, 0, 320, 44), std::vector<std::string>{"Yes", "Perhaps", "No"}, listener);
    device.show(Ref<View>(strip));
    // The second tap on Perhaps changes nothing and is not reported, which leaves 1 and 2 for
    // three taps.
    finger.tap("Perhaps").tap("Perhaps").tap("No");
    EXPECT_THAT(listener->taps, ElementsAre(1, 2));
    EXPECT_EQ(strip->selectedButtonIndex(), 2);
    EXPECT_EQ(as<Button>(strip->subviews()[2])->currentTitle(), "No");
    EXPECT_EQ(as<Button>(strip->subviews()[2])->titleLabel()->font().weight, FontWeight::Bold);
    // The choice that was given up must lose its bold font again.
    EXPECT_EQ(strip->centerButton()->titleLabel()->font().weight, FontWeight::Regular);

    // -1 clears the selection, so no button may stay marked as selected.
    strip->setSelectedButtonIndex(-1);
    for (const auto& button : strip->subviews())
        EXPECT_FALSE(as<Button>(button)->isSelected());
}

} // namespace

} // namespace vesprane
