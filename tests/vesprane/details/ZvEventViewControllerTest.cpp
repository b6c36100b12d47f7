/*
 * Drives the event details screen as a user would and checks what it shows, what it stores and
 * what it tells its host. A typical test puts an event into the store, shows it with open(), acts
 * through taps, and then reads the texts on the device, the stored copy of the event or the
 * actions the host received. Edits by another application are played by changeElsewhere() and
 * otherStore(). Where the surroundings matter, as with sheets, popovers or a missing delegate, a
 * test builds its own controllers instead of calling open().
 */
#include "DetailsTest.h"
#include "platform/foundation/text/Format.h"
#include "platform/services/OptionalLibraries.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/TextView.h"
#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "support/screens/VoiceAssistantStandIn.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/details/cells/ZvEventDetailAlarmCell.h"
#include "vesprane/details/cells/ZvEventDetailAttendeesListView.h"
#include "vesprane/details/cells/ZvEventDetailNotesCell.h"
#include "vesprane/details/cells/ZvEventDetailURLCell.h"
#include "vesprane/details/items/ZvEventDateDetailItem.h"
#include "vesprane/details/items/ZvEventRecurrenceDetailItem.h"

namespace vesprane {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string repeated(std::string_view text, int count)
{
    std::string all;
    for (int index = 0; index < count; ++index)
        all += text;
    return all;
}

// Replaces the link opener for the length of a test, so that a tap on a link leaves its exact URL
// in openedLinks and a test can also prove that nothing was opened.
class Details : public DetailsTest {
protected:
    Details()
    {
        setLinkOpener([this](const Url& url) { openedLinks.push_back(url.absoluteString()); });
    }

    Ref<ZvEvent> addEventWithNotes(const std::string& notes)
    {
        return addEvent("Plan", today(9), 1h, [&](ZvEvent& event) { event.setNotes(notes); });
    }

    /// Fails for a label or text view that reaches out of its row.
    void expectTextsInsideTheirRows()
    {
        // Looks at visible cells alone, so a caller with a long table has to scroll and call this
        // again for the rows further down.
        for (const auto& cell : details->tableView()->visibleCells()) {
            for (const auto& view : cell->contentView()->subviews()) {
                if (!view->isHidden() && !view->visibleText().empty()) {
                    EXPECT_LE(view->frame().maxX(), cell->bounds().width) << view->visibleText().substr(0, 40);
                    // The bottom edge has 3 points of tolerance, the right edge none. The message
                    // quotes just 40 characters because titles and notes in these tests can be
                    // huge.
                    EXPECT_LE(view->frame().maxY(), cell->bounds().height + 3) << view->visibleText().substr(0, 40);
                }
            }
        }
    }

    std::vector<std::string> openedLinks;
};

TEST_F(Details, ShowWhatTheEventHasAndNothingElse)
{
    open(addRepeatingEvent("Yoga", today(18), 1h, RecurrenceFrequency::Weekly, std::nullopt, [](ZvEvent& event) {
        event.setLocation("Studio");
        // Offsets are in seconds relative to the start, so -300 is the "5 minutes before" expected
        // below.
        event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-300));
    }));
    for (const char* text : {"Yoga", "Studio", "Wednesday, Mar 11, 2026", "Repeats every week", "5 minutes before"})
        EXPECT_TRUE(device.shows(text)) << text;
    EXPECT_EQ(details->tableView()->numberOfSections(), 1);
    EXPECT_EQ(details->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(device.viewOfClass<YqEventStatusButtonsView>());

    // A null event is logged and must not break the screen: Done still works afterwards and
    // reports a single action.
    details->setEvent(nullptr);
    EXPECT_TRUE(device.environment().consoleContains("setEvent given object"));
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Done));
}

TEST_F(Details, TheHostsBarsHaveTheirOwnTintAgainOnceTheDetailsHaveGone)
{
    const auto list = make<ViewController>();
    list->setTitle("Agenda");
    list->navigationItem()->setRightBarButtonItem(make<BarButtonItem>("Add", BarButtonItemStyle::Plain, [] {}));
    navigation = make<NavigationController>(list);
    // The tint has to differ from the calendar's own, or the test could not tell whether it was
    // put back.
    navigation->view()->setTintColor(Color::systemBlue());
    device.show(Ref<ViewController>(navigation));

    navigation->pushViewControllerAnimated(make<ZvEventViewController>(addEvent("Plan", today(9))), true);
    device.settle();
    // "Agenda" is now the back button, which takes the tint of the details while they are on top.
    EXPECT_EQ(device.viewWithText("Agenda")->tintColor(), CalendarAppTintColor()) << "the way back";
    finger.tap("Agenda");
    // Lets the pop finish, since the list's bar is judged as it is after the transition.
    device.settle();
    EXPECT_EQ(device.viewWithText("Add")->tintColor(), Color::systemBlue());
}

TEST_F(Details, ASheetOnATabletFitsTheRowsUpToTheScreenAndScrollsBeyond)
{
    device.become(Model::Tablet);
    const auto covered = make<ViewController>();
    device.show(covered);
    // Three lines of notes fit on the screen, eighty do not, which covers both sides of the height
    // limit.
    for (const int lines : {3, 80}) {
        std::string notes = "Agenda";
        // Starts at 1 because "Agenda" is already the first line: 3 gives "Agenda", "Item 1" and
        // "Item 2".
        for (int line = 1; line < lines; ++line)
            notes += "\nItem " + std::to_string(line);
        const auto event = addEvent("Plan", today(9), 1h, [&](ZvEvent& event) {
            event.setURL(Url::parse("https://example.com/plan"));
            event.setNotes(notes);
        });
        const auto shown = make<ZvEventViewController>(event);
        const auto sheet = make<NavigationController>(shown);
        sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        covered->presentViewControllerAnimatedCompletion(sheet, false);
        device.settle();

        const auto table = shown->tableView();
        const Rect visible = device.visibleRectOf(table);
        const Rect screen = device.window()->bounds();
        if (lines == 3) {
            // Exact equality catches both errors: a smaller height would cut a row, a larger one
            // would leave a blank strip.
            EXPECT_EQ(visible.height, table->contentSize().height) << "no row cut, no blank below";
        } else {
            EXPECT_LT(visible.height, table->contentSize().height);
            EXPECT_GT(device.visibleRectOf(sheet->view()).height, screen.height - 80) << "as tall as the screen allows";
            EXPECT_LE(device.visibleRectOf(sheet->view()).maxY(), screen.maxY());
        }
        // The same controller presents the sheet of the next round, so this one has to be gone
        // first.
        covered->dismissViewControllerAnimatedCompletion(false);
        device.settle();
    }
}

TEST_F(Details, ShowWhatWasSavedInTheEditorAndEndWithItsDeletion)
{
    const auto event = addEvent("Plan", today(9));
    open(event);
    // The End key puts the caret behind "Plan", so typing " B" extends the title instead of
    // changing its beginning or middle.
    finger.tap("Edit").tap("Plan").pressKey(Key::End).type(" B").tap("Done");
    EXPECT_EQ(stored(event)->title(), "Plan B");
    EXPECT_TRUE(device.shows("Event Details"));
    EXPECT_TRUE(device.shows("Plan B"));
    // Finishing the editor leads back to the details and is no action of theirs, so the host has
    // heard nothing yet.
    EXPECT_THAT(host->actions, IsEmpty());

    finger.tap("Edit");
    const auto form = device.viewOfClass<TableView>();
    // The delete row is at the bottom of the form and must be scrolled into view before it can be
    // tapped.
    form->setContentOffset(form->maximumContentOffset());
    device.settle();
    // The first tap hits the row, the second the confirmation, which has the same text.
    finger.tap("Delete Event").tap("Delete Event");
    EXPECT_FALSE(stored(event));
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Deleted));
    // The log shows one editing session that finished with a save and a second that ended in the
    // deletion.
    EXPECT_EQ(host->editing, "begin finish begin deleted ");
}

TEST_F(Details, ChangeTheCalendarAndTheAlerts)
{
    const auto family = addCalendar("Family");
    const auto event = addEvent("Plan", today(9), 1h, [](ZvEvent& event) {
        // Alerts at 5 minutes, 15 minutes and 1 hour before the start.
        for (const int offset : {-300, -900, -3600})
            event.addAlarm(ZvAlarm::alarmWithRelativeOffset(offset));
    });
    open(event);
    // Taking away the second alert leaves -300 and -3600, and the next line turns -300 into -1800.
    // Each choice is in the store without a tap on Done.
    finger.tap("Second Alert").tap("None");
    finger.tap("Alert").tap("30 minutes before");
    finger.tap("Calendar").tap("Family");

    const auto alarms = stored(event)->alarms();
    ASSERT_EQ(alarms.size(), 2U);
    EXPECT_EQ(alarms[0]->relativeOffset(), -1800);
    EXPECT_EQ(alarms[1]->relativeOffset(), -3600);
    EXPECT_TRUE(isEqual(stored(event)->calendar(), family));
    EXPECT_TRUE(device.shows("1 hour before"));
}

TEST_F(Details, AReadOnlyEventCannotBeMovedAndARefusedAlertIsReported)
{
    addCalendar("Family");
    const auto event = addEvent("Holiday", today(9), 1h, [&](ZvEvent& event) {
        // The event lies in a read-only calendar while "Family" remains as a possible target, so
        // the row stays shut because of the event and not for want of a choice.
        event.setCalendar(addCalendar("Holidays", nullptr, {.isReadOnly = true}));
        event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-300));
    });
    open(event);
    EXPECT_FALSE(device.shows("Edit"));
    finger.tap("Calendar");
    EXPECT_EQ(navigation->topViewController(), details);
    // The alert page does open for a read-only event. It is the save that fails, and the user has
    // to be told so.
    finger.tap("Alert").tap("None");
    EXPECT_TRUE(device.shows("Cannot Save Event"));
}

TEST_F(Details, DoneAsksHowFarAChangeToASeriesReaches)
{
    addRepeatingEvent("Run", today(7), 1h, RecurrenceFrequency::Daily,
                      ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(3));
    const auto second = occurrence("Run", today() + kSecondsPerDay);
    open(second);
    // Changes the shown object without saving it. That unsaved change is what makes Done ask for
    // the span.
    second->setLocation("Park");
    finger.tap("Done").tap("Save for Future Events");

    std::vector<std::string> locations;
    for (const auto& event : storedEvents())
        locations.push_back(event->location());
    // The first day keeps its empty location, while the second, which was shown, and the third are
    // changed.
    EXPECT_THAT(locations, ElementsAre("", "Park", "Park"));
    // The host gets Responded here, not the Done that it gets when there was nothing to save.
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Responded));
}

TEST_F(Details, APageThatClosesAtOnceChangesOnlyTheOccurrenceShown)
{
    const auto series = addRepeatingEvent("Run", today(7), 1h, RecurrenceFrequency::Daily,
                                          ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(3));
    // The alert is saved for the whole series first, so that the three occurrences start out alike
    // at -300.
    series->addAlarm(ZvAlarm::alarmWithRelativeOffset(-300));
    ASSERT_EQ(store->saveEventSpanError(series, Span::All), std::nullopt);
    open(occurrence("Run", today() + kSecondsPerDay));
    // Choosing an alert closes its page and saves at once, with no question about the span, so
    // just the second occurrence may move to -1800.
    finger.tap("Alert").tap("30 minutes before");

    std::vector<double> offsets;
    for (const auto& event : storedEvents())
        offsets.push_back(event->alarms().at(0)->relativeOffset());
    EXPECT_THAT(offsets, ElementsAre(-300, -1800, -300));
}

TEST_F(Details, GiveBackTheStatusBarsShareOfTheTopInsetOnlyOnce)
{
    addCalendar("Family");
    open(addEvent("Plan", today(9)), [](ZvEventViewController& screen) {
        // Called for its effect, not its result: the table has been asked for before the inset is
        // set.
        screen.tableView();
        screen.setTopInset(64);
    });
    // Of the 64 points, 20 are the status bar's share, which leaves 44.
    EXPECT_EQ(details->topInset(), 44);
    // Each visit makes the details appear again. If the share were taken off every time, the inset
    // would be 24 after the first visit and 4 after the second.
    for (int visit = 0; visit < 2; ++visit) {
        finger.tap("Calendar");
        navigation->popViewControllerAnimated(false);
        device.settle();
    }
    EXPECT_EQ(details->topInset(), 44);
}

TEST_F(Details, FollowAnotherApplicationEvenWhileAPageCoversThem)
{
    // Twelve lines are more than the ten that are shown, which brings up the "Show All Notes" row
    // needed below.
    const auto event = addEventWithNotes(repeated("Line\n", 12));
    open(event);
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setTitle("Second"); });
    EXPECT_TRUE(device.shows("Second"));

    finger.tap("Show All Notes");
    // Arrives while the notes page is on top, so the details must still be up to date when they
    // come back.
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setTitle("Third"); });
    navigation->popViewControllerAnimated(true);
    device.settle();
    EXPECT_TRUE(device.shows("Third"));

    ASSERT_EQ(otherStore()->removeEventSpanError(stored(event), Span::All), std::nullopt);
    waitForStoreChange();
    // A further change to the store, unrelated to the event, must not report the deletion a second
    // time.
    addEvent("Other", today(12));
    device.settle();
    EXPECT_THAT(host->actions, ElementsAre(EventViewAction::Deleted));
}

TEST_F(Details, WithoutADelegateLeaveByThemselvesAndAreReleased)
{
    const auto root = make<ViewController>();
    navigation = make<NavigationController>(root);
    device.show(Ref<ViewController>(navigation));
    // Returns a weak reference and drops its own strong one, so that the navigation stack decides
    // how long the screen lives and lock() can show its release.
    const auto push = [&](const Ref<ZvEvent>& event) {
        const auto screen = make<ZvEventViewController>(event);
        navigation->pushViewControllerAnimated(screen, true);
        return Weak(screen);
    };

    const auto answered = push(addInvitation("Review", today(14)));
    device.settle();
    // A pushed screen is left by the back button and offers no Done. The one presented further
    // down does.
    EXPECT_FALSE(device.shows("Done"));
    finger.tap("Accept");
    EXPECT_FALSE(answered.lock());

    const auto early = push(addEvent("Plan", today(9)));
    // Runs while the push is still being animated, as nothing has settled since. The screen must
    // leave nevertheless, once the transition allows it.
    early.lock()->completeWithAction(EventViewAction::Done);
    device.settle();
    EXPECT_EQ(navigation->topViewController(), root);

    // As the root of a presented navigation controller the screen cannot be popped, so Done has to
    // dismiss the whole presentation.
    root->presentViewControllerAnimatedCompletion(
        make<NavigationController>(make<ZvEventViewController>(addEvent("Walk", today(9)))), false);
    device.settle();
    finger.tap("Done");
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Details, AreCoveredWhileAccessIsDenied)
{
    open(addEvent("Plan", today(9)));
    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Denied);
    waitForStoreChange();
    EXPECT_FALSE(device.shows("Plan"));
    // Giving access back must bring the same event up again. A denial therefore must neither drop
    // the event nor be reported to the host as a deletion.
    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Authorized);
    waitForStoreChange();
    EXPECT_TRUE(device.shows("Plan"));
    EXPECT_THAT(host->actions, IsEmpty());
}

TEST_F(Details, WithoutSubitemsNoRowLeadsAnywhere)
{
    open(addInvitation("Review", today(14)), [](auto& screen) { screen.setAllowsSubitems(false); });
    for (const auto& cell : details->tableView()->visibleCells())
        EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::None);
    // Both rows lead to pages of their own when subitems are allowed. Here the taps must leave the
    // details on top.
    finger.tap("Olivia Grant").tap("Alert");
    EXPECT_EQ(navigation->topViewController(), details);
}

TEST_F(Details, PeopleOpenTheirPages)
{
    open(addInvitation("Review", today(14)));
    finger.tap("Olivia Grant");
    EXPECT_TRUE(device.shows("olivia.grant@example.com"));
    navigation->popViewControllerAnimated(false);
    device.settle();
    // The attendees row joins the status and the name into one text with a line break. It opens
    // the list, and the name there opens the person's page.
    finger.tap("Accepted\nBen Okafor").tap("Ben Okafor");
    EXPECT_TRUE(device.shows("ben.okafor@example.com"));
}

TEST_F(Details, NameTheCreatorOfASharedEventUntilSomeoneEditsIt)
{
    const auto shared = addCalendar("Family", addAccount("Cloud"), {.sharingStatus = SharingStatus::SharedByUser});
    const auto event = addEvent("Picnic", today(12), 1h, [&](ZvEvent& event) {
        event.setCalendar(shared);
        event.setCreator(attendee("Ada Brook"));
    });
    open(event);
    EXPECT_TRUE(device.shows("Created by") && device.shows("Ada Brook"));

    // Puts a minute between the creation of the event and the edit, so that the two do not fall on
    // the same moment.
    device.advance(60s);
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setLastEditor(attendee("Ben Okafor")); });
    EXPECT_TRUE(device.shows("Edited by") && device.shows("Ben Okafor"));
}

TEST_F(Details, ALinkOpensTheVeryURLAndOnlyAHarmlessOne)
{
    struct Case {
        const char* url;
        const char* shown;
        bool opens;
    };
    // The first case is shown decoded but opened as written. %FF alone is not valid UTF-8, so it
    // stays escaped. The third has its scheme in capitals, which must not matter. The last is the
    // subtle one: its text contains something that looks like a web link, yet the URL itself has
    // the scheme x and must not open, not even through that inner part.
    for (const auto& [url, shown, opens] : {
             Case{"https://example.com/a%26b%20c", "https://example.com/a&b c", true},
             Case{"https://example.com/%FF", "https://example.com/%FF", true},
             Case{"MESSAGE:%3C1@example.com%3E", "Show in Mail", true},
             Case{"file:///etc/passwd", "file:///etc/passwd", false},
             Case{"x:%20https://example.com/abcdef", "x: https://example.com/abcdef", false},
         }) {
        open(addEvent("Plan", today(9), 1h, [link = url](ZvEvent& event) { event.setURL(Url::parse(link)); }));
        const auto text = as<TextView>(device.viewWithText(shown));
        ASSERT_TRUE(text) << url;
        // The tap lands 60 points into the text, past the short "x: " of the last case and so on
        // the part that resembles a web link.
        finger.tap(device.visibleRectOf(text).origin() + Point{60, 14});
        // Takes the list and empties it for the next round. The expected vector holds the URL once
        // or not at all, so a double opening fails too.
        EXPECT_EQ(std::exchange(openedLinks, {}), std::vector<std::string>(opens ? 1 : 0, url));
    }
}

TEST_F(Details, TheSocialButtonOpensOnlyAHarmlessURL)
{
    const auto calendar = addCalendar("Friends", addAccount("Social", {.isFacebook = true}), {.isReadOnly = true});
    for (const char* url : {"", "file:///etc/passwd", "https://example.com/party"}) {
        open(addEvent("Party", today(20), 1h, [&](ZvEvent& event) {
            event.setCalendar(calendar);
            event.setURL(Url::parse(url));
        }));
        // Events of such a calendar have no URL row. The button stands in for it.
        EXPECT_FALSE(device.viewOfClass<ZvEventDetailURLCell>());
        finger.tap("View on");
    }
    // The list is not cleared between the rounds, so this single entry also proves that the other
    // two URLs opened nothing.
    EXPECT_THAT(openedLinks, ElementsAre("https://example.com/party"));
}

TEST_F(Details, NotesAreCutAtTenLinesOfTheWidthThatAPhoneHasNow)
{
    // Ten and eleven lie on either side of the limit. The text ends with a line break, and the
    // empty line behind it does not count, or ten would be cut as well.
    for (const int lines : {10, 11}) {
        open(addEventWithNotes(repeated("Line\n", lines)));
        EXPECT_EQ(device.shows("Show All Notes"), lines > 10);
    }

    // 36 times 12 characters make 432 without a line break, so the number of lines depends on the
    // width alone: more than ten upright, ten or fewer in landscape.
    open(addEventWithNotes(repeated("Some words. ", 36)));
    EXPECT_EQ(details->tableView()->numberOfRowsInSection(0), 4);
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    // Turning the phone makes the notes fit, so the "Show All Notes" row goes and the count must
    // fall from 4 to 3.
    EXPECT_EQ(details->tableView()->numberOfRowsInSection(0), 3);
    expectTextsInsideTheirRows();
}

TEST_F(Details, StayReadableWithExtremeContentAtAnyTextSize)
{
    // Extreme in each respect: a title of 360 characters, a duration that reaches into the next
    // day, 200 extra guests, a location written from right to left, and notes of 27,000 lines or
    // about a million characters.
    const auto event = addInvitation(repeated("A very long title ", 20), today(9), 30h, ParticipantStatus::Pending,
                                     [](ZvEvent& event) {
                                         auto people = event.attendees();
                                         for (int index = 0; index < 200; ++index)
                                             people.push_back(attendee(format("Guest Number%d", index)));
                                         event.setAttendees(people);
                                         event.setLocation("חדר ישיבות גדול בקומה השלישית של הבניין הראשי");
                                         event.setNotes(repeated("A line of the notes, and then another.\n", 27'000));
                                     });
    open(event);
    // Both heights are taken before the text size changes, as the measure for the comparison
    // below.
    const float standardHeight = details->tableView()->rectForRowAtIndexPath({0, 0}).height;
    const float standardCalendarRow = details->tableView()->rectForRowAtIndexPath({0, 1}).height;
    device.application().setTextSize(TextSize::Accessibility);
    device.settle();
    EXPECT_GT(details->tableView()->rectForRowAtIndexPath({0, 0}).height, standardHeight * 1.5f);
    EXPECT_GT(details->tableView()->rectForRowAtIndexPath({0, 1}).height, standardCalendarRow);

    const auto table = details->tableView();
    // Brings each row to the top in turn, because the check sees visible cells alone and the rows
    // are too tall to be on screen together.
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        table->scrollToRowAtIndexPathAtScrollPositionAnimated({0, row}, TableViewScrollPosition::Top, false);
        device.settle();
        expectTextsInsideTheirRows();
    }
    // The details cut the notes, but the page behind them must have the text complete.
    finger.tap("Show All Notes");
    EXPECT_EQ(device.viewOfClass<TextView>()->text(), event->notes());
}

TEST_F(Details, InAPopoverFitTheirRowsAndEditFromTheHeader)
{
    device.become(Model::Tablet);
    const auto root = make<ViewController>();
    device.show(root);
    // 480 characters, more than the 432 that an upright phone cuts. A popover shows them whole,
    // because it can grow or scroll.
    details = make<ZvEventViewController>(addEventWithNotes(repeated("Some words. ", 40)));
    // Without a navigation bar the Edit button has to come from the header inside the details.
    details->setHideNavigationBar(true);
    const auto popover = make<PopoverController>(make<NavigationController>(details));
    popover->presentPopoverFromRectInViewAnimated({100, 100, 10, 10}, root->view(), false);
    device.settle();

    EXPECT_FALSE(device.shows("Show All Notes"));
    EXPECT_EQ(details->tableView()->bounds().width, 320);
    // The popover takes its height from the rows. One point of difference is allowed for rounding.
    EXPECT_NEAR(details->tableView()->bounds().height, details->tableView()->contentSize().height, 1);
    finger.tap("Edit");
    EXPECT_TRUE(device.shows("Starts"));
    finger.tap("Cancel");
    EXPECT_TRUE(device.viewOfClass<ZvEventDetailNotesCell>());
}

TEST_F(Details, OnATabletTheHeaderCarriesTheOnlyEditButton)
{
    device.become(Model::Tablet);
    open(addEvent("Plan", today(9)));
    // Counts the texts, since shows() would also be content with a second button in the navigation
    // bar.
    EXPECT_EQ(std::ranges::count(device.visibleTexts(), "Edit"), 1);
    EXPECT_TRUE(device.shows("Done"));
    finger.tap("Edit");
    EXPECT_TRUE(device.shows("Starts"));
}

TEST_F(Details, OfferTheirEventToAVoiceAssistantWhileTheyShow)
{
    const auto manager = VoiceAssistantStandIn::install();
    open(addEvent("Plan", today(9)));
    ASSERT_TRUE(manager->provider);
    // The provider is registered although nothing can convert the event yet. It must answer with
    // an empty list rather than fail.
    EXPECT_THAT(manager->provider->getCurrentContext(), IsEmpty());

    // Makes the converter available only now, after a query has already failed.
    OptionalLibraries::shared().setLoader(OptionalLibrary::AssistantCalendarPlugIn, [](LibraryExports& exports) {
        exports.addFunction<AssistantEventConverter>("CreateOskEventFromZvEvent", [](const auto& event, const auto&) {
            const auto converted = make<AssistantTitle>();
            converted->title = event->title();
            return converted;
        });
        return true;
    });
    // The same provider must find the converter this time, so a failed look-up may not be
    // remembered for good.
    EXPECT_EQ(manager->provider->getCurrentContext().at(0)["title"], Value("Plan"));
    // Replacing the screen takes the details away, and their provider must go with them.
    device.show(make<ViewController>());
    EXPECT_FALSE(manager->provider);
}

TEST_F(Details, RowsForScreensWithoutTheHeaderShowDatesRepeatsAndAlerts)
{
    const auto event =
        addRepeatingEvent("Yoga", today(18), 1h, RecurrenceFrequency::Weekly, std::nullopt,
                          [](ZvEvent& event) { event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-300)); });
    // These items and the alarm cell are used on their own, without the details controller, so the
    // test does the set-up that the controller would do.
    ZvEventDetailGroup::Items items{make<ZvEventDateDetailItem>(), make<ZvEventRecurrenceDetailItem>()};
    for (const auto& item : items) {
        item->setEventStore(event, store);
        // The result tells whether the item has anything to show for this event.
        EXPECT_TRUE(item->configureWithCalendarPreview(event->calendar(), false));
    }
    const auto alerts = make<ZvEventDetailAlarmCell>(event, true, TwoValueStyle::OwnLabels);
    EXPECT_TRUE(alerts->update());
    EXPECT_FALSE(alerts->isEditable());
    // No table lays this cell out, so it is given its width and its position by hand.
    alerts->layoutForWidthPosition(320, CellPosition::Only);

    // The event runs from 18:00 for one hour, so "7:00" is its end on a twelve-hour clock. The
    // first pair fixes the element type that the other two convert to.
    for (const auto& [cell, text] : {std::pair(items[0]->cellForSubitemAtIndex(0), "7:00"),
                                     {items[1]->cellForSubitemAtIndex(0), "Every Week"},
                                     {alerts, "5 minutes before"}}) {
        device.show(Ref<View>(cell));
        EXPECT_TRUE(device.shows(text)) << text;
    }
}

} // namespace

} // namespace vesprane
