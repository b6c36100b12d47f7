/*
 * Opens calendar files in the import preview and checks what is listed, what reaches the store and
 * what the delegate hears. The files are put together from small text helpers, and the preview
 * shows one event on its own page or several as a list. Import covers the behaviour through taps,
 * with an ImportHost that writes down the delegate calls in order; other processes that hold the
 * database are played by LockingProcess. ImportThreads runs the store's work on real threads and
 * turns the main loop by hand, to show that the screen goes on answering and that the reported
 * result is right.
 */
#include "vesprane/details/import/ZvICSPreviewController.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "support/screens/ScreenTest.h"
#include "support/store/OtherProcess.h"
#include "support/store/StatementHook.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/details/ZvEventViewController.h"
#include "vesprane/model/list/CalendarListHeaderCell.h"
#include "vesprane/model/list/YqOccurrenceTableViewCell.h"

#include <future>

namespace vesprane {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The title doubles as the UID, so entries with the same title in two files are the same event to
// the import. The start follows DTSTART directly and must bring its own separator, as in
// ":20260320T090000" or ";VALUE=DATE:20260321". Anything in more must be whole lines that end in
// CRLF.
std::string entry(const std::string& title, const std::string& start, const std::string& more = {})
{
    return "BEGIN:VEVENT\r\nUID:" + title + "\r\nSUMMARY:" + title + "\r\nDTSTART" + start + "\r\n" + more +
           "END:VEVENT\r\n";
}

std::string fileOf(const std::string& entries)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + entries + "END:VCALENDAR\r\n";
}

std::string talk()
{
    // The description holds an encoded line break, =0D=0A, which NotesAreStoredAsTheyWerePreviewed
    // expects to be stripped.
    return entry("Talk", ":20260320T090000", "DESCRIPTION:One=0D=0ATwo\r\n");
}

std::string conference()
{
    // Out of order on purpose: the earliest event comes second, the all-day one last, and "apples"
    // is in lower case beside "Zoo".
    return fileOf(entry("Zoo", ":20260321T000000") + talk() + entry("apples", ":20260321T000000") +
                  entry("Festival", ";VALUE=DATE:20260321"));
}

// Turns the delegate calls into one string of words, each followed by a space. "start 1 close "
// thus means that an import began, that one event was imported and that the button calling close()
// was tapped. Comparing the whole string checks order and number of the calls at once.
class ImportHost final : public Object, public ZvICSPreviewControllerDelegate {
public:
    void icsPreviewControllerImportDidStart(const Ref<ZvICSPreviewController>&) override { news += "start "; }
    void icsPreviewControllerImportDidFail(const Ref<ZvICSPreviewController>&) override { news += "fail "; }
    void icsPreviewControllerImportDidFailWithError(const Ref<ZvICSPreviewController>&, const Error& error) override
    {
        news += "failed: " + error.localizedDescription + " ";
    }
    void icsPreviewControllerImportDidImportEvents(const Ref<ZvICSPreviewController>&,
                                                   const ZvICSPreviewModel::Events& events) override
    {
        news += std::to_string(events.size()) + " ";
    }
    void close() { news += "close "; }

    std::string news;
};

class Import : public ScreenTest {
protected:
    /// Into the user's store, or into another one on the same file.
    void open(const std::string& file, ICSImportOptions options = 0, const Ref<ZvEventStore>& into = nullptr)
    {
        preview = ZvICSPreviewController::createWithDataEventStoreOptions(file, into ? into : store, options);
        preview->setAllowsImport(true);
        preview->setPreviewDelegate(host);
        // The target is the plain pointer of the host, which the fixture keeps alive in its
        // member.
        preview->setCancelButtonWithTargetAction(host.get(), &ImportHost::close);
        navigation = preview->popoverContentController();
        device.show(Ref<ViewController>(navigation));
    }

    // One host serves the whole test, so news goes on growing when a test opens a second file.
    Ref<ImportHost> host = make<ImportHost>();
    Ref<ZvICSPreviewController> preview;
    Ref<NavigationController> navigation;
};

TEST_F(Import, OneEventIsAddedOnceAndIsKnownTheNextTime)
{
    open(fileOf(talk()));
    // Showing a file must not store anything.
    EXPECT_THAT(storedEvents(), IsEmpty());
    // With a single calendar there is nothing to choose, so this tap imports at once.
    finger.tap("Add to Calendar");
    EXPECT_FALSE(device.shows("Add to Calendar") || device.shows("Cancel"));
    finger.tap("Done");
    EXPECT_EQ(host->news, "start 1 close ");

    // A new preview of the same file finds the UID in the store and offers no import.
    open(fileOf(talk()));
    EXPECT_FALSE(device.shows("Add to Calendar"));
    EXPECT_EQ(storedEvents().size(), 1U);
}

TEST_F(Import, WithSeveralCalendarsTheUserChoosesFirst)
{
    const auto family = addCalendar("Family");
    open(fileOf(talk()));
    // Cancel closes the choice of calendars alone: nothing is stored, and the preview can be used
    // again on the next lines.
    finger.tap("Add to Calendar").tap("Cancel");
    EXPECT_THAT(storedEvents(), IsEmpty());
    finger.tap("Add to Calendar").tap("Family").tap("Done");
    EXPECT_TRUE(isEqual(storedEvents().at(0)->calendar(), family));
    EXPECT_TRUE(device.shows("Event Details") && device.shows("Family"));
}

TEST_F(Import, TheListIsInOrderAndAddsAllWithoutDuplicates)
{
    open(conference());
    EXPECT_TRUE(device.shows("4 Events"));
    float previous = 0;
    // Talk is a day earlier. On the 21st the all-day Festival goes before the events at midnight,
    // and titles are compared without regard to case: by character codes "Zoo" would come before
    // "apples".
    for (const char* title : {"Talk", "Festival", "apples", "Zoo"}) {
        const float y = device.visibleRectOf(device.viewWithText(title)).y;
        // Each title has to be lower on the screen than the one before it.
        EXPECT_GT(y, previous) << title;
        previous = y;
    }

    finger.tap("Talk").tap("Add to Calendar");
    navigation->popViewControllerAnimated(false);
    device.settle();
    finger.tap("Add All");
    EXPECT_FALSE(device.shows("Add"));
    finger.tap("Done");
    // Only the import of a single event announces itself with "start". Adding all reports 4, which
    // includes Talk although it was added before.
    EXPECT_EQ(host->news, "start 1 4 close ");

    open(conference());
    EXPECT_FALSE(device.shows("Add"));
    // Called directly because the button is gone. Even with another calendar as the target, known
    // events may not be stored twice.
    preview->importAllIntoCalendar(addCalendar("Family"));
    EXPECT_EQ(storedEvents().size(), 4U);
}

TEST_F(Import, OnlyAddedEventsShowTheColourOfTheirCalendarAndOnlyWhenThereIsAChoice)
{
    // Climbs from the title to its cell and collects the colours of the visible, filled subviews
    // narrower than 10 points, which is how it recognises the bar. The title must be on screen
    // inside such a cell, since the result of the climb is used without a check.
    const auto barColours = [&](const char* title) {
        Ref<YqOccurrenceTableViewCell> cell;
        for (auto view = device.viewWithText(title); view && !cell; view = view->superview())
            cell = as<YqOccurrenceTableViewCell>(view);
        std::vector<Color> colours;
        for (const auto& view : cell->contentView()->subviews()) {
            if (!view->isHidden() && view->backgroundColor().alpha > 0 && view->frame().width < 10)
                colours.push_back(view->backgroundColor());
        }
        return colours;
    };
    open(conference());
    finger.tap("Talk").tap("Add to Calendar");
    navigation->popViewControllerAnimated(false);
    device.settle();
    // Talk has been added, but with one calendar its colour would tell the user nothing.
    EXPECT_THAT(barColours("Talk"), IsEmpty());

    // From here on there are two calendars, and the file is opened afresh so that the list is
    // built under that condition.
    const auto family = addCalendar("Family");
    open(conference());
    finger.tap("Zoo").tap("Add to Calendar").tap("Family").tap("Done");
    navigation->popViewControllerAnimated(false);
    device.settle();
    // The bar uses the calendar's colour after DarkenWhiteIfNeeded, so the raw colour would be the
    // wrong thing to compare with.
    EXPECT_THAT(barColours("Zoo"), ElementsAre(DarkenWhiteIfNeeded(*family->color())));
    // Talk was imported through the earlier preview. It has a bar because it is in the store, not
    // because this preview added it.
    EXPECT_THAT(barColours("Talk"), testing::SizeIs(1));
    EXPECT_THAT(barColours("apples"), IsEmpty());
}

TEST_F(Import, AWeekNumberHeadsTheFirstDayOfEachWeek)
{
    // 21 March 2026 is a Saturday, so the three days span the start of a week under either
    // convention.
    open(fileOf(entry("Saturday", ":20260321T090000") + entry("Sunday", ":20260322T090000") +
                entry("Monday", ":20260323T090000")));
    // Switched on while the list is already showing, so the headers have to follow the preference.
    CalendarPreferences::sharedPreferences()->setShowWeekNumbers(true);
    device.settle();
    std::vector<bool> shown;
    for (const auto& header : device.viewsOfClass<CalendarListHeaderCell>())
        shown.push_back(header->showWeekNumber());
    // Weekday 1 is Sunday. With weeks from Sunday the numbers shown are false, true, false; with
    // weeks from Monday they are false, false, true.
    const bool weekStartsOnSunday = Calendar::current().firstWeekday() == 1;
    EXPECT_THAT(shown, ElementsAre(false, weekStartsOnSunday, !weekStartsOnSunday));
}

TEST_F(Import, KnownEventsStayWhereTheyAre)
{
    const auto home = store->defaultCalendarForNewEvents();
    const auto family = addCalendar("Family");
    // Puts Talk into the default calendar without the preview, so that the preview meets it as a
    // known event.
    ASSERT_EQ(store->importICSDataIntoCalendarOptions(fileOf(talk()), home).count(), 1U);
    open(conference());
    // Four events less the known Talk leave three for the button to count.
    finger.tap("Add 3").tap("Family").tap("Done");

    ASSERT_EQ(storedEvents().size(), 4U);
    // Adding all to Family must not carry Talk over from the calendar it was in.
    for (const auto& event : storedEvents())
        EXPECT_TRUE(isEqual(event->calendar(), event->title() == "Talk" ? home : family)) << event->title();
    EXPECT_EQ(preview->unimportedEventCount(), 0);
}

TEST_F(Import, AKnownEventThatAddingAllChangedShowsAsItIsNow)
{
    ASSERT_EQ(store->importICSDataIntoCalendarOptions(fileOf(talk()), store->defaultCalendarForNewEvents()).count(),
              1U);
    // Has the UID of the stored event but a new title, a new time and a date of last modification,
    // so the import takes it as an update.
    open(fileOf("BEGIN:VEVENT\r\nUID:Talk\r\nSUMMARY:Talk at noon\r\nLAST-MODIFIED:20260315T000000Z\r\n"
                "DTSTART:20260320T120000\r\nEND:VEVENT\r\n" +
                entry("Zoo", ":20260321T000000")));
    // Until the import the list shows the stored version, not the one in the file.
    EXPECT_TRUE(device.shows("Talk") && !device.shows("Talk at noon"));
    // The button counts just Zoo as new, yet adding all also applies the update to Talk.
    finger.tap("Add 1");
    EXPECT_TRUE(device.shows("Talk at noon"));
    finger.tap("Talk at noon");
    EXPECT_TRUE(device.shows("Event Details") && device.shows("Talk at noon"));
}

TEST_F(Import, NotesAreStoredAsTheyWerePreviewed)
{
    // Goes through both ways of importing, the page of a single event and the list, as each has to
    // pass the option on.
    for (const auto& [file, button] : {std::pair(fileOf(talk()), "Add to Calendar"), {conference(), "Add All"}}) {
        open(file, kICSImportStripsEncodedLineBreaks);
        finger.tap(button);
        const auto imported = store->eventWithUniqueId("Talk");
        EXPECT_EQ(imported->notes(), "OneTwo");
        // Without this the second round would find Talk in the store already and would not test a
        // fresh import.
        ASSERT_EQ(store->removeEventSpanError(imported, Span::All), std::nullopt);
    }
}

TEST_F(Import, ARefusedImportIsReportedAndChangesNothing)
{
    const auto readOnly = addCalendar("Holidays", nullptr, {.isReadOnly = true});
    open(fileOf(talk()));
    // Both methods are called directly, so that the store's refusal is tested and not the choice
    // of calendars.
    preview->importEventFromControllerIntoCalendar(as<ZvEventViewController>(preview->viewController()), readOnly);
    preview->importAllIntoCalendar(readOnly);
    // The outcome of adding all arrives later than the call, so it has to settle before news is
    // read.
    device.settle();
    const std::string refusal = "failed: " + ZvError(ZvErrorCode::CalendarReadOnly).localizedDescription + " ";
    // The single import says "start" before it fails, while adding all reports nothing but the
    // failure.
    EXPECT_EQ(host->news, "start " + refusal + refusal);
    EXPECT_TRUE(device.shows("Add to Calendar") && device.shows("Cancel"));
}

TEST_F(Import, AddingAllWaitsForAnotherProcessAwayFromTheMainThreadAndShowsThatItIsWorking)
{
    // Long after a writer on the main thread would have given up.
    constexpr double kImportMilliseconds = 3000;
    LockWaits waits;
    // A separate store on the same file, because the waits for the lock are to be those of the
    // import.
    const auto own = make<ZvEventStore>();
    open(conference(), 0, own);
    // Holds the database from here until release(), so the import below has to wait.
    LockingProcess importer(ZvEventStore::defaultPath());
    bool wasWorking = false;
    // Called while somebody waits for the lock. It lets the import wait for 3000 ms off the main
    // thread, then looks at the screen in the midst of the work, and only then frees the database
    // so that the import can finish.
    waits.setHook([&] {
        if (waits.offMainThread() < kImportMilliseconds || !importer.isHolding())
            return;
        // Sampled before the release, when the spinner must be up, the button gone and the
        // delegate not yet told anything.
        wasWorking = device.viewOfClass<ActivityIndicator>() && !device.shows("Add All") && host->news.empty();
        importer.release();
    });
    finger.tap("Add All");
    EXPECT_TRUE(wasWorking);
    // Any wait here would have frozen the screen.
    EXPECT_EQ(waits.onMainThread(), 0);
    EXPECT_EQ(host->news, "4 ");
    EXPECT_EQ(storedEvents().size(), 4U);
    EXPECT_FALSE(device.shows("Add") || device.viewOfClass<ActivityIndicator>());
}

TEST_F(Import, AStoreThatIsInUseIsReportedAsBusyAndNothingIsAdded)
{
    LockWaits waits;
    const auto own = make<ZvEventStore>();
    open(conference(), 0, own);
    const std::string busy = "failed: " + ZvError(ZvErrorCode::DatabaseBusy).localizedDescription + " ";
    {
        // Holds the database until the end of this block, so both ways of importing meet a store
        // that is in use.
        const LockingProcess importer(ZvEventStore::defaultPath());
        finger.tap("Add All");
        EXPECT_EQ(host->news, busy);
        // After the failure the button has to come back, so that the user can try again.
        EXPECT_TRUE(device.shows("Add All"));
        finger.tap("Talk").tap("Add to Calendar");
        EXPECT_EQ(host->news, busy + "start " + busy);
    }
    EXPECT_THAT(storedEvents(), IsEmpty());
    EXPECT_TRUE(device.shows("Add to Calendar"));
    // The same page, without being reopened, succeeds as soon as the other process has let go.
    finger.tap("Add to Calendar");
    EXPECT_EQ(storedEvents().size(), 1U);
}

TEST_F(Import, OnlyTheEventsThatTheFileLetsTheUserAddAreAdded)
{
    // With this line an event cannot be added by the user: its page shows a note about the
    // delegate in place of the button.
    const std::string forwarded = "X-VESPRANE-EXTRAS:%7B%22actionsState%22%3A2%7D\r\n";
    open(fileOf(entry("Talk", ":20260320T090000") + entry("Forwarded", ":20260320T100000", forwarded)));
    finger.tap("Talk");
    EXPECT_TRUE(device.shows("Add to Calendar"));
    navigation->popViewControllerAnimated(false);
    device.settle();
    finger.tap("Forwarded");
    EXPECT_FALSE(device.shows("Add to Calendar"));
    EXPECT_TRUE(device.shows("Your delegate handles this invitation"));
    navigation->popViewControllerAnimated(false);
    device.settle();

    // The button counts Talk alone, and adding all must pass over the forwarded event instead of
    // storing it or failing on it.
    finger.tap("Add 1");
    device.settle();
    ASSERT_EQ(storedEvents().size(), 1U);
    EXPECT_EQ(storedEvents()[0]->title(), "Talk");
    EXPECT_EQ(host->news, "1 ");
    EXPECT_FALSE(device.shows("Add"));
}

TEST_F(Import, TheAddButtonCountsWhatIsLeftToAdd)
{
    const std::string forwarded = "X-VESPRANE-EXTRAS:%7B%22actionsState%22%3A2%7D\r\n";
    open(fileOf(entry("Talk", ":20260320T090000") + entry("Zoo", ":20260321T090000") +
                entry("Forwarded", ":20260320T100000", forwarded)));
    // Two of the three events can be added. The forwarded one does not count.
    EXPECT_TRUE(device.shows("Add 2"));
    finger.tap("Talk").tap("Add to Calendar");
    navigation->popViewControllerAnimated(false);
    device.settle();
    EXPECT_FALSE(device.shows("Add 2"));
    finger.tap("Add 1");
    device.settle();
    EXPECT_EQ(storedEvents().size(), 2U);
    // The second import reports 1, for Zoo. In the conference file, where no event is held back,
    // adding all reports the whole file, including an event added before.
    EXPECT_EQ(host->news, "start 1 1 ");
}

TEST_F(Import, AnEventGivenOnlyAsChangedOccurrencesIsAddedWhole)
{
    std::string birthdays;
    // Three entries share one UID, and each has a RECURRENCE-ID, so there is no entry for the
    // series itself. The preview must treat them as one event with three occurrences.
    for (const char* year : {"2026", "2027", "2028"})
        birthdays += "BEGIN:VEVENT\r\nUID:ada\r\nSUMMARY:Ada\r\nRECURRENCE-ID;VALUE=DATE:" + std::string(year) +
                     "0320\r\nDTSTART;VALUE=DATE:" + year + "0320\r\nEND:VEVENT\r\n";
    open(fileOf(birthdays));
    finger.tap("Add to Calendar");
    EXPECT_EQ(host->news, "start 1 ");
    // The range runs from the start of 2026 to the start of 2029 and so takes in the three
    // birthdays.
    EXPECT_EQ(store->eventsMatchingPredicate({dateAt(2026, 1, 1), dateAt(2029, 1, 1)}).size(), 3U);
}

TEST_F(Import, WithoutAStoreTheEventIsOnlyShown)
{
    preview = ZvICSPreviewController::createWithDataEventStoreOptions(fileOf(talk()), nullptr);
    // Allowing the import is not enough: with no store there is nowhere to add the event, so the
    // button stays away.
    preview->setAllowsImport(true);
    device.show(Ref<ViewController>(preview->popoverContentController()));
    EXPECT_TRUE(device.shows("Talk") && device.shows("out of date"));
    EXPECT_FALSE(device.shows("Add to Calendar"));
}

TEST_F(Import, AFileWithoutEventsGivesNoControllerAndTheReason)
{
    struct Case {
        std::string data;
        ZvICSPreviewErrorCode code;
        const char* text;
    };
    const char* const garbage = "The file is not a calendar file.";
    // The second case has an event but no calendar around it, so it is not a calendar file. The
    // third is a proper calendar that is merely empty and gets a code of its own.
    for (const auto& [data, code, text] :
         {Case{"", ZvICSPreviewErrorCode::NotACalendarFile, garbage},
          Case{"Hello\nBEGIN:VEVENT\nSUMMARY:Talk\n", ZvICSPreviewErrorCode::NotACalendarFile, garbage},
          Case{fileOf(""), ZvICSPreviewErrorCode::NoEvents, "The file holds no events."}}) {
        std::optional<Error> error;
        EXPECT_FALSE(ZvICSPreviewController::createWithDataEventStoreOptionsError(data, store, 0, error));
        ASSERT_TRUE(error) << data;
        EXPECT_EQ(error->domain, ZvICSPreviewErrorDomain);
        EXPECT_EQ(error->code, static_cast<int>(code)) << data;
        EXPECT_EQ(error->localizedDescription, text);
        // The variant without an error parameter also returns nothing. The reason can then be
        // found in the console alone.
        EXPECT_FALSE(ZvICSPreviewController::createWithDataEventStoreOptions(data, store));
        EXPECT_THAT(device.environment().consoleLines(),
                    testing::Contains(std::string("Import of ics file yielded no events. ") + text));
    }

    std::optional<Error> error;
    // A file that cannot be read keeps the domain and code of the file error and is not reported
    // as a bad calendar file.
    EXPECT_FALSE(ZvICSPreviewController::createWithURLEventStoreOptionsError(Url::fromFilePath("/no/such.ics"), store,
                                                                             0, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, kFileErrorDomain);
    EXPECT_EQ(error->code, ENOENT);
    EXPECT_THAT(error->localizedDescription, testing::HasSubstr("/no/such.ics"));
    EXPECT_THAT(device.environment().consoleLines(),
                testing::Contains("Unable to get ics data from URL. /no/such.ics: No such file or directory"));

    // The console names the file by its path, which a URL writes otherwise.
    const std::string notes = device.environment().folders().data + "/Notes for #3.ics";
    // The name has spaces and a #, which are escaped in a URL, so a path taken from the URL's text
    // would not match.
    ASSERT_FALSE(writeFileAtomically(notes, "Hello\n"));
    EXPECT_FALSE(ZvICSPreviewController::createWithURLEventStoreOptions(Url::fromFilePath(notes), store));
    EXPECT_THAT(device.environment().consoleLines(),
                testing::Contains("Import of ics file yielded no events. " + notes + ": " + garbage));

    // Starts with an old error in place, since a success has to clear what the caller passes in.
    std::optional<Error> none = error;
    EXPECT_TRUE(ZvICSPreviewController::createWithDataEventStoreOptionsError(fileOf(talk()), store, 0, none));
    EXPECT_FALSE(none);
}

TEST_F(Import, WithoutADelegateAFailedImportShowsItsReason)
{
    const auto readOnly = addCalendar("Holidays", nullptr, {.isReadOnly = true});
    const std::string refusal = ZvError(ZvErrorCode::CalendarReadOnly).localizedDescription;
    open(conference());
    // Removed after the preview is on screen. With nobody to pass the failure to, the controller
    // itself must show it.
    preview->setPreviewDelegate(nullptr);
    preview->importAllIntoCalendar(readOnly);
    device.settle();
    EXPECT_TRUE(device.shows(refusal));
    finger.tap("OK");
    EXPECT_FALSE(device.shows(refusal));

    finger.tap("Talk");
    // The same has to hold for an import that starts from an event's page instead of the list.
    preview->importEventFromControllerIntoCalendar(as<ZvEventViewController>(navigation->topViewController()),
                                                   readOnly);
    device.settle();
    EXPECT_TRUE(device.shows(refusal));
}

/// With the store's work on threads of its own, as in a host, and the main loop turned by the test.
class ImportThreads : public testing::Test {
protected:
    /// Touches and lets a frame pass without waiting for the background, as a host's loop does.
    void touch(std::string_view text)
    {
        // Both phases use the same point, so they make a tap. The text must be on screen, since
        // its position decides where the touch goes.
        const Point point = device.visibleRectOf(device.viewWithText(text)).center();
        device.application().handleTouch(1, TouchPhase::Began, point);
        device.application().handleTouch(1, TouchPhase::Ended, point);
    }
    // Does by hand what a host's loop does in a frame: moves the clock on, runs what is due on the
    // main loop, lays out and draws. It never waits for the background, so work still going on
    // there shows as unfinished.
    void turn(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            device.environment().step(kFrameInterval);
            RunLoop::main().runDue();
            device.window()->layoutIfNeeded();
            device.application().renderFrame();
        }
    }

    // Declared before the store, so the device is there first and outlasts it.
    TestDevice device{Model::Phone, 2, Threading::Real};
    TestStore data;
};

TEST_F(ImportThreads, TheScreenKeepsAnsweringWhileAnotherProcessHoldsTheStore)
{
    // Long enough in frames for the animated push to end.
    constexpr int kFramesOfAPush = 30;
    const auto host = make<ImportHost>();
    const auto preview = ZvICSPreviewController::createWithDataEventStoreOptions(conference(), data.store);
    preview->setAllowsImport(true);
    preview->setPreviewDelegate(host);
    device.show(Ref<ViewController>(preview->popoverContentController()));

    // Kept in an optional so that the lock can be dropped in the middle of the test, by reset().
    auto importer = std::make_optional<LockingProcess>(ZvEventStore::defaultPath());
    touch("Add All");
    // A single frame has to be enough for the spinner to appear.
    turn(1);
    EXPECT_TRUE(device.viewOfClass<ActivityIndicator>());
    touch("Talk");
    turn(kFramesOfAPush);
    EXPECT_TRUE(device.shows("Event Details"));
    // The import is still waiting for the other process.
    EXPECT_EQ(host->news, "");

    // Ends the other process's hold on the database. The import can now go on, and its result
    // comes back through the main loop.
    importer.reset();
    EXPECT_TRUE(device.environment().waitUntil([&] { return host->news == "4 "; })) << host->news;
    EXPECT_EQ(data.storedEvents().size(), 4U);
    // What was opened meanwhile shows the event that was added.
    device.settle();
    // The page was opened before the import finished, so it has to change over to the stored event
    // and lose its button.
    EXPECT_TRUE(device.shows("Talk"));
    EXPECT_FALSE(device.shows("Add to Calendar"));
}

TEST_F(ImportThreads, AddingAllIsToldTrulyWhateverHappensToItsCalendarMeanwhile)
{
    // Enough events for the import to be stored in several parts, which leaves room for other
    // writes in between.
    constexpr int kEvents = 1500;
    // Before the store opens its connection for background writes.
    tallix::StatementHook hook;
    std::string entries;
    for (int index = 0; index < kEvents; ++index)
        entries += entry("Trip " + std::to_string(index), ":20260320T090000");
    const auto host = make<ImportHost>();
    // Clears the news, so that waiting for news to be non-empty means waiting for this import. The
    // preview is returned for the caller to hold while the work is under way.
    const auto startAll = [&](const Ref<ZvCalendar>& calendar) {
        host->news.clear();
        const auto preview = ZvICSPreviewController::createWithDataEventStoreOptions(fileOf(entries), data.store);
        preview->setPreviewDelegate(host);
        preview->importAllIntoCalendar(calendar);
        return preview;
    };

    // The user renames and recolours the calendar and saves other events, frame after frame, while it is imported.
    const auto trips = data.addCalendar("Trips");
    const auto kept = startAll(trips);
    // Ends when the delegate has been told something. The limit on frames keeps a stuck import
    // from looping for ever.
    for (int frame = 0; host->news.empty() && frame < 10'000; ++frame) {
        trips->setTitle("Trips " + std::to_string(frame));
        trips->setSymbolicColorName(frame % 2 ? "red" : "blue");
        EXPECT_EQ(data.store->saveCalendarError(trips), std::nullopt);
        // Saved on 21 March, outside the range counted below, so these events cannot spoil the
        // comparison with kEvents.
        data.addEvent("Meanwhile", dateAt(2026, 3, 21, frame % 24, 0), std::chrono::minutes(1), trips);
        turn(1);
    }
    EXPECT_TRUE(device.environment().waitUntil([&] { return !host->news.empty(); }));
    EXPECT_EQ(host->news, std::to_string(kEvents) + " ");
    const auto stored = data.storedEvents(dateAt(2026, 3, 20), dateAt(2026, 3, 20, 23));
    EXPECT_EQ(stored.size(), std::size_t{kEvents});
    // The calendar's title and colour changed while the import ran, and still the events must
    // belong to that same calendar.
    EXPECT_TRUE(std::ranges::all_of(stored, [&](const auto& event) { return event->calendar()->isEqual(trips); }));

    // Another store deletes the calendar after the import has stored a part, and before the next.
    std::promise<void> paused;
    std::promise<void> resumed;
    // Runs on the thread that does the import: it tells the test that the import has stopped and
    // then blocks until the test lets it go on.
    const auto pause = [&] {
        paused.set_value();
        resumed.get_future().wait();
    };
    // Nested so that it is the third BEGIN IMMEDIATE that pauses. The hook is set before the
    // calendar is added, so a transaction used for that counts as well. The import must not hold
    // the write lock during the pause, because the other store needs it for the deletion.
    hook.once("BEGIN IMMEDIATE", [&] { hook.once("BEGIN IMMEDIATE", [&] { hook.once("BEGIN IMMEDIATE", pause); }); });
    const auto gone = data.addCalendar("Gone");
    const auto refused = startAll(gone);
    // Waits for a limited time, so a hook that is never reached fails the test instead of hanging
    // it.
    ASSERT_EQ(paused.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(data.otherStore()->deleteCalendarForEntityTypeError(data.stored(gone), ObjectEntityType::Event),
              std::nullopt);
    resumed.set_value();
    EXPECT_TRUE(device.environment().waitUntil([&] { return !host->news.empty(); }));
    // A calendar that vanishes halfway is reported as one failure, with no count of the part
    // already handled.
    EXPECT_EQ(host->news, "failed: " + ZvError(ZvErrorCode::NoCalendar).localizedDescription + " ");
    // The second file has the same UIDs as the first, whose events are in Trips. The number must
    // stay the same: nothing is doubled, and nothing is lost with the deleted calendar.
    EXPECT_EQ(data.storedEvents(dateAt(2026, 3, 20), dateAt(2026, 3, 20, 23)).size(), std::size_t{kEvents});
}

} // namespace

} // namespace vesprane
