/*
 * Drives the calendar chooser with taps on a test device, and checks its rows, its selection, the
 * stored calendars and the calls that its delegate receives. The fixture gives each test a local
 * calendar "Private" and the calendars "Projects" and "Travel" of the account "Office". A test
 * first makes a chooser with `create`, then sets it up, and then shows it. Changes made through
 * `otherStore()` stand for another application; the chooser learns of them later, so the tests
 * wait with `comesToShow` before they check.
 */
#include "vesprane/calendars/ZvCalendarChooser.h"

#include "CalendarsTest.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/services/accounts/LocalAccountStore.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/tables/RefreshControl.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/calendars/rows/CalendarStoreGroupCell.h"
#include "vesprane/calendars/rows/ZvCalendarChooserCell.h"
#include "vesprane/calendars/rows/ZvGroupInfo.h"

namespace vesprane {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Counts the calls to the delegate, so that a test notices a report that comes twice as well as
// one that is missing.
class Host final : public Object, public ZvCalendarChooserDelegate {
public:
    void calendarChooserSelectionDidChange(const Ref<ZvCalendarChooser>&) override { ++changes; }
    void calendarChooserDidFinish(const Ref<ZvCalendarChooser>&) override { ++finishes; }
    void calendarChooserDidCancel(const Ref<ZvCalendarChooser>&) override { ++cancels; }
    void refreshCalendarsButtonPressed() override { ++refreshes; }

    int changes = 0;
    int finishes = 0;
    int cancels = 0;
    int refreshes = 0;
};

class Chooser : public CalendarsTest {
protected:
    // A second call replaces the chooser but keeps `host`, so the counts add up over all the
    // choosers of a test.
    ZvCalendarChooser& create(ChooserSelectionStyle style, ChooserDisplayStyle display = {},
                              const Ref<ZvSource>& limit = nullptr)
    {
        chooser = make<ZvCalendarChooser>(style, display, EntityType::Event, store, limit);
        chooser->setDelegate(host);
        return *chooser;
    }

    // Needs a chooser from `create`, as the member is null until then.
    void show() { showInNavigation(chooser); }

    /// The titles of the rows from top to bottom, with a plus before those that are checked.
    std::vector<std::string> rows()
    {
        std::vector<std::string> titles;
        // Only visible cells are read, so this relies on the tall screen of the base class to have
        // every row in view.
        for (const auto& cell : chooser->tableView()->visibleCells()) {
            // Null for a row of another kind, such as "Add Calendar…", which therefore has no
            // plus.
            const auto chooserCell = as<ZvCalendarChooserCell>(cell);
            titles.push_back((chooserCell && chooserCell->checked() ? "+" : "") + cell->textLabel()->text());
        }
        return titles;
    }

    // In the order that the chooser answers. Each selected calendar must have a title.
    std::vector<std::string> selection()
    {
        std::vector<std::string> titles;
        for (const auto& calendar : chooser->selectedCalendars())
            titles.push_back(*calendar->title());
        return titles;
    }

    // The calendar is immutable and its account has no constraints set, so it stands for one that
    // the user can choose but not change.
    Ref<ZvCalendar> addSubscription(const std::string& title)
    {
        return addCalendar(title, addAccount("Feeds", {}, SourceType::Subscribed), {.isImmutable = true});
    }

    /// Adds a calendar to the account through another store, as another process would.
    Ref<ZvCalendar> addElsewhere(const std::string& title)
    {
        const auto calendar = ZvCalendar::calendarForEntityTypeEventStore(EntityType::Event, otherStore());
        // A calendar needs a source object of its own store, so the source is reached through that
        // store's copy of `work`.
        calendar->setSource(stored(work)->source());
        calendar->setTitle(title);
        EXPECT_FALSE(otherStore()->saveCalendarError(calendar));
        return calendar;
    }

    void deleteElsewhere(const Ref<ZvCalendar>& calendar)
    {
        // Looks up the other store's own object first, so `calendar` may come from either store.
        EXPECT_FALSE(otherStore()->deleteCalendarForEntityTypeError(stored(calendar), ObjectEntityType::Event));
    }

    // Waits until the text is shown or, with `shows` false, until it is gone. The screen is
    // settled before each look, so that a change halfway through its animation does not count.
    bool comesToShow(std::string_view text, bool shows = true)
    {
        return device.environment().waitUntil([&] {
            device.settle();
            return device.shows(text) == shows;
        });
    }

    // The order of these members matters: `travel` takes its source from `work`, and both
    // calendars are stored before `SetUp` runs.
    const Ref<ZvCalendar> home = store->defaultCalendarForNewEvents();
    const Ref<ZvCalendar> work = addCalendar("Projects", addAccount("Office"));
    const Ref<ZvCalendar> travel = addCalendar("Travel", work->source());
    const Ref<Host> host = make<Host>();
    Ref<ZvCalendarChooser> chooser;

private:
    // Here and not in a constructor, where the fatal assertions of GoogleTest cannot be used.
    void SetUp() override
    {
        // The identifier is the same as the external identifier that `addAccount` gave the source.
        LocalAccountStore::saveAccount({.identifier = "Office", .accountDescription = "Office"});
        ASSERT_FALSE(provider.updateCalendar(home, [](CalendarRecord& record) { record.title = "Private"; }));
        device.settle();
    }
};

TEST_F(Chooser, TapsSelectCalendarsGroupsAndEverything)
{
    create(ChooserSelectionStyle::Multiple);
    show();
    EXPECT_THAT(rows(), ElementsAre("Show All Calendars", "Private", "All Office", "Projects", "Travel"));

    finger.tap("Projects").tap("Travel");
    // The row of the group is checked as soon as all its calendars are, without a tap of its own.
    EXPECT_THAT(rows(), ElementsAre("Show All Calendars", "Private", "+All Office", "+Projects", "+Travel"));
    // Tapping the checked group clears both of its calendars, which leaves "Private" alone.
    finger.tap("All Office").tap("Private");
    EXPECT_THAT(selection(), ElementsAre("Private"));
    finger.tap("Show All Calendars");
    EXPECT_THAT(rows(), ElementsAre("Hide All Calendars", "+Private", "+All Office", "+Projects", "+Travel"));
    finger.tap("Hide All Calendars");
    EXPECT_THAT(selection(), IsEmpty());
    // Six taps make six reports: a tap that changes several calendars at once still reports once.
    EXPECT_EQ(host->changes, 6);
}

TEST_F(Chooser, OneGroupIsListedFlat)
{
    // Leaves "Office" as the only group, so its row says "All", the row for all calendars is gone,
    // and so is the heading.
    ASSERT_FALSE(provider.removeCalendar(home));
    create(ChooserSelectionStyle::Multiple);
    show();
    finger.tap("All");
    EXPECT_THAT(rows(), ElementsAre("+All", "+Projects", "+Travel"));
    EXPECT_FALSE(device.shows("OFFICE"));
}

TEST_F(Chooser, SingleSelectionMovesOneCheckmarkAndReportsOnlyChanges)
{
    // Left out of the rows below, because the chooser lists writable calendars only.
    addSubscription("Holidays");
    create(ChooserSelectionStyle::Single, ChooserDisplayStyle::WritableCalendarsOnly).setSelectedCalendar(home);
    show();
    // The second tap hits the calendar that is already chosen. It neither clears the checkmark nor
    // reports, so one change is counted.
    finger.tap("Travel").tap("Travel");
    EXPECT_THAT(rows(), ElementsAre("Private", "Projects", "+Travel"));
    EXPECT_EQ(row("Private")->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(chooser->selectedCalendar(), travel);
    EXPECT_EQ(host->changes, 1);

    // `home` lies outside the source to which the chooser is limited, so choosing it selects
    // nothing.
    create(ChooserSelectionStyle::Single, {}, work->source()).setSelectedCalendar(home);
    show();
    EXPECT_THAT(rows(), ElementsAre("Projects", "Travel"));
    EXPECT_THAT(selection(), IsEmpty());
}

TEST_F(Chooser, GroupsComeInOrderWithoutHiddenFacebookCalendars)
{
    // Added first but expected last: the groups follow their kind and not the order in which they
    // were made.
    addBirthday("Ada", today());
    const auto social = addAccount("Social", {.isFacebook = true});
    addCalendar("Facebook Events", social);
    addCalendar("Secret", social, {.isHidden = true});
    // Hidden like "Secret" but still listed, since hiding counts only for the Facebook source.
    addCalendar("Archive", work->source(), {.isHidden = true});
    // Holds reminders only, so a chooser of events does not list it.
    addReminderList("Chores");
    create(ChooserSelectionStyle::Single);
    show();
    EXPECT_THAT(rows(), ElementsAre("Private", "Projects", "Travel", "Archive", "Facebook Events", "Birthdays"));
}

TEST_F(Chooser, SubtitlesSayHowACalendarIsShared)
{
    const ShareeRecord ada{.name = "Ada Brook", .emailAddress = "ada@example.com"};
    // Without a name, so the subtitle has to fall back on the address.
    const ShareeRecord ben{.emailAddress = "ben@example.com"};
    const auto link = Url::parse("https://example.com/a.ics");
    using enum SharingStatus;
    const std::vector<std::pair<CalendarRecord, std::string>> cases{
        {{.sharingStatus = SharedByUser, .sharees = {ben}}, "Shared with ben@example.com"},
        {{.sharingStatus = SharedByUser, .sharees = {ada, ben}}, "Shared with Ada Brook and others"},
        {{.sharingStatus = SharedByUser, .sharees = {ada}, .isPublished = true, .publishedURL = link},
         "Public, shared with Ada Brook"},
        {{.isPublished = true, .publishedURL = link}, "Public Calendar"},
        {{.sharingStatus = SharedWithUser, .sharedOwnerName = "Olivia"}, "Shared by Olivia"},
    };
    // Shown before the first case, so every calendar below has to arrive in a list that is already
    // open.
    create(ChooserSelectionStyle::Multiple);
    show();
    for (const auto& [record, subtitle] : cases) {
        const auto calendar = addCalendar("Team", work->source(), record);
        device.settle();
        EXPECT_EQ(row("Team")->detailTextLabel()->text(), subtitle);
        // Otherwise the next round would have two rows called "Team".
        ASSERT_FALSE(provider.removeCalendar(calendar));
    }
}

TEST_F(Chooser, EditingSwapsTheExtraRowsAndComesBackWithTheSelection)
{
    addSubscription("Holidays");
    create(ChooserSelectionStyle::Multiple).setAllowsEdit(true);
    chooser->setShowsDeclinedEventsSetting(true);
    chooser->setSelectedCalendars({travel});
    show();
    const auto before = rows();
    const float titleX = row("Travel")->textLabel()->frame().x;

    finger.tap("Edit");
    // The rows for selecting all make way for one that adds a calendar at the end of a group.
    // "Holidays" gets none, as its account does not let calendars be added.
    EXPECT_THAT(rows(), ElementsAre("Private", "Add Calendar…", "Projects", "Travel", "Add Calendar…", "Holidays"));
    EXPECT_LT(row("Travel")->textLabel()->frame().x, titleX);
    EXPECT_EQ(row("Holidays")->textLabel()->alpha(), 0.5f);
    // The tap must do nothing: the title below shows that no editor has opened for the immutable
    // calendar.
    finger.tap("Holidays");
    EXPECT_TRUE(device.shows("Edit Calendars"));

    finger.tap("Done");
    // Compares the checkmarks too, so "Travel" must still be selected.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(row("Travel")->textLabel()->frame().x, titleX);
    EXPECT_EQ(row("Travel")->accessoryType(), TableViewCellAccessoryType::DetailButton);
}

TEST_F(Chooser, EditingCanBeLeftWithEveryCombinationOfButtons)
{
    // Two bits: 1 asks for Cancel and 2 for Done, so 0 shows neither and 3 both.
    for (const int buttons : {0, 1, 2, 3}) {
        SCOPED_TRACE(buttons);
        create(ChooserSelectionStyle::Single).setAllowsEdit(true);
        chooser->setShowsCancelButton(buttons & 1);
        chooser->setShowsDoneButton(buttons & 2);
        chooser->setShowsRefreshButton(true);
        show();

        finger.tap("Edit");
        EXPECT_FALSE(device.shows("Cancel"));
        // While editing, this button ends the editing, even where the chooser was told to show no
        // Done of its own.
        finger.tap("Done");
        EXPECT_EQ(chooser->chooserMode(), ChooserMode::Standard);
        finger.tap("Refresh");
        if (buttons & 1)
            finger.tap("Cancel");
        if (buttons & 2)
            finger.tap("Done");
    }
    // Four rounds refresh once each. Cancel is there in rounds 1 and 3, Done in rounds 2 and 3.
    // The Done that ends editing is not reported, or the last count would be 6.
    EXPECT_EQ(std::tuple(host->refreshes, host->cancels, host->finishes), std::tuple(4, 2, 2));
}

TEST_F(Chooser, ACalendarIsCreatedRenamedAndDeletedThroughTheEditor)
{
    create(ChooserSelectionStyle::Multiple).setAllowsEdit(true);
    // Lies beneath the chooser, so that a step back too many after the editor would show at the
    // end of the test.
    const auto root = make<ViewController>();
    showInNavigation(root);
    navigation->pushViewControllerAnimated(chooser, false);
    device.settle();

    // Two rows say "Add Calendar…", so the one of "Office" is reached by its place: section 1,
    // after "Projects" at 0 and "Travel" at 1.
    finger.tap("Edit").tap(chooser->tableView()->cellForRowAtIndexPath({1, 2})).type("Hiring").tap("Brown").tap("Done");
    ASSERT_TRUE(storedCalendar("Hiring"));
    EXPECT_TRUE(isEqual(storedCalendar("Hiring")->source(), work->source()));
    EXPECT_EQ(storedCalendar("Hiring")->symbolicColorName(), "brown");
    // A calendar made here is selected without a tap on its row.
    EXPECT_THAT(selection(), ElementsAre("Hiring"));

    // The first tap opens the editor and the second goes into its title. The End key puts the
    // caret behind the text, so the typing adds to it.
    finger.tap("Hiring").tap("Hiring").pressKey(Key::End).type(" 2026").tap("Done");
    EXPECT_THAT(rows(), ElementsAre("Private", "Add Calendar…", "Projects", "Travel", "Hiring 2026", "Add Calendar…"));

    // The second tap answers the question that the first one brings up.
    finger.tap("Hiring 2026").tap("Delete Calendar").tap("Delete Calendar");
    EXPECT_FALSE(storedCalendar("Hiring 2026"));
    EXPECT_THAT(selection(), IsEmpty());
    EXPECT_EQ(navigation->topViewController(), chooser);
}

TEST_F(Chooser, ImportModeChecksTheCalendarThatWasJustMade)
{
    create(ChooserSelectionStyle::Single, {}, work->source()).setChooserMode(ChooserMode::Import);
    chooser->setSelectedCalendar(work);
    show();
    finger.tap("New Calendar…").type("Trip").tap("Done");
    // The new calendar takes the checkmark over from "Projects".
    EXPECT_THAT(rows(), ElementsAre("Projects", "Travel", "+Trip", "New Calendar…"));
    // Import mode excludes editing, and the next line shows that it also excludes multiple
    // selection.
    EXPECT_THROW(chooser->setEditing(true), PreconditionFailure);
    EXPECT_THROW(create(ChooserSelectionStyle::Multiple).setChooserMode(ChooserMode::Import), PreconditionFailure);
}

TEST_F(Chooser, FollowsWhatAnotherApplicationAddsAndDeletes)
{
    // Never listed, so never chosen.
    addCalendar("Secret", addAccount("Social", {.isFacebook = true}), {.isHidden = true});
    create(ChooserSelectionStyle::Multiple).setSelectedCalendars({work});
    show();
    addElsewhere("Hiring");
    ASSERT_TRUE(comesToShow("Hiring"));
    // The newcomer joins the selection by itself, while "Private" and "Travel" stay unselected.
    // The order of the two does not matter here.
    EXPECT_THAT(selection(), UnorderedElementsAre("Projects", "Hiring"));

    finger.tap(as<View>(device.viewWithText("More Info")));
    ASSERT_TRUE(device.shows("Edit Calendar"));
    finger.tap("Add Person…");
    // Deletes the calendar while its editor, and the screen for adding a person, are open above
    // the chooser.
    deleteElsewhere(storedCalendar("Hiring"));
    // This row belongs to the chooser, so its return means that the screens above have closed.
    ASSERT_TRUE(comesToShow("Show All Calendars"));
    EXPECT_THAT(selection(), ElementsAre("Projects"));
}

TEST_F(Chooser, SingleSelectionStaysWithItsCalendarOrFallsBackToTheDefault)
{
    create(ChooserSelectionStyle::Single).setSelectedCalendar(travel);
    show();
    // A calendar that is not selected goes first, which must leave the checkmark where it is.
    deleteElsewhere(work);
    ASSERT_TRUE(comesToShow("Projects", false));
    EXPECT_THAT(rows(), ElementsAre("Private", "+Travel"));
    deleteElsewhere(travel);
    ASSERT_TRUE(comesToShow("Travel", false));
    // With the selected calendar gone, the checkmark moves to `home`, the store's default for new
    // events.
    EXPECT_THAT(rows(), ElementsAre("+Private"));
}

TEST_F(Chooser, TheSelectionOutlastsWithdrawnAccess)
{
    for (const auto style : {ChooserSelectionStyle::Single, ChooserSelectionStyle::Multiple}) {
        create(style).setAllowsEdit(true);
        chooser->setShowsDoneButton(true);
        chooser->setSelectedCalendars({travel});
        show();
        // Access is withdrawn in the middle of editing, the harder case.
        finger.tap("Edit");

        ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Denied);
        ASSERT_TRUE(comesToShow(localized("ACCESS_DENIED_EVENTS", "General")));
        EXPECT_FALSE(device.shows("Travel"));
        EXPECT_FALSE(chooser->editButtonItem()->isEnabled());
        // Finishes the chooser instead of ending the editing, so the withdrawal must have ended
        // that already. The count of 2 at the end, one for each style, depends on it.
        finger.tap("Done");

        // Brings the calendars back for the check, and also for the next round, which starts with
        // a new chooser.
        ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Authorized);
        ASSERT_TRUE(comesToShow("Travel"));
        EXPECT_THAT(selection(), ElementsAre("Travel"));
        EXPECT_TRUE(chooser->editButtonItem()->isEnabled());
    }
    EXPECT_EQ(host->finishes, 2);
}

TEST_F(Chooser, TheSpinnerLastsAsLongAsTheSyncsDo)
{
    create(ChooserSelectionStyle::Multiple).setAllowsPullToRefresh(true);
    show();
    // Drains the queue, so that the chooser has received the notification before the next step.
    const auto post = [&](const char* name) {
        SystemNotificationCenter::shared().post(name);
        device.environment().drain();
    };
    const auto pull = [&] { finger.press(Point{160, 700}).moveBy(0, 300).release(); };
    const auto spinsAfter = [&](Duration time) {
        device.advance(time);
        return chooser->tableView()->refreshControl()->isRefreshing();
    };

    pull();
    // No sync follows this pull. The spinner still shows after 300 ms and is gone after 500 ms in
    // all.
    EXPECT_TRUE(spinsAfter(300ms));
    EXPECT_FALSE(spinsAfter(200ms));
    device.settle();

    // The end of a sync that began before the chooser opened must not count against the next one.
    post(ZvSourceSyncDidEnd);
    pull();
    // Two syncs overlap: after two starts and one end, one is still running, so the spinner stays
    // for the 5 seconds. The second end stops it.
    post(ZvSourceSyncDidStart);
    post(ZvSourceSyncDidStart);
    post(ZvSourceSyncDidEnd);
    EXPECT_TRUE(spinsAfter(5s));
    post(ZvSourceSyncDidEnd);
    EXPECT_FALSE(spinsAfter(500ms));
    device.settle();

    pull();
    // This sync never ends. The spinner gives up by itself between 29 and 31 seconds after the
    // pull.
    post(ZvSourceSyncDidStart);
    EXPECT_TRUE(spinsAfter(29s));
    EXPECT_FALSE(spinsAfter(2s));
    // One request for each of the three pulls; the notifications ask for none.
    EXPECT_EQ(host->refreshes, 3);

    // Without the account just the local source is left, and the chooser then turns the request
    // down.
    ASSERT_FALSE(provider.removeSource(work->source()));
    chooser->setAllowsPullToRefresh(true);
    EXPECT_FALSE(chooser->allowsPullToRefresh());
}

TEST_F(Chooser, TheDeclinedEventsSwitchWritesTheSetting)
{
    create(ChooserSelectionStyle::Multiple).setShowsDeclinedEventsSetting(true);
    show();
    finger.tap(switchOf("Show Declined Events"));
    // Read without closing the chooser, so the switch has to write the setting at once.
    EXPECT_FALSE(CalShowDeclinedEvents());
}

TEST_F(Chooser, AStyleProviderSuppliesHeadersAndCheckmarks)
{
    struct Style final : ZvStyleProvider {
        Ref<Image> cellAccessoryCheckmark() const override { return Image::named("accepted"); }
        std::optional<float> calendarSourceMinimumHeight() const override { return 60; }
    };
    create(ChooserSelectionStyle::Single).setStyleProvider(make<Style>());
    chooser->setSelectedCalendar(home);
    show();
    finger.tap("Travel");
    // The provider's checkmark is a view of its own, so it must be taken off the old row as well
    // as put on the new one.
    EXPECT_FALSE(row("Private")->accessoryView());
    EXPECT_EQ(as<ImageView>(row("Travel")->accessoryView())->image(), Image::named("accepted"));
    EXPECT_EQ(device.viewWithText("Office")->enclosing<CalendarStoreGroupCell>()->frame().height, 60);
}

TEST_F(Chooser, AGroupKeepsTheDeclinedRowLastAndOutOfSelectAll)
{
    const auto group = make<ZvGroupInfo>(work->source());
    const auto other = make<ZvGroupInfo>();
    // Put in before the calendar on purpose: the calendar must still come out at index 0, ahead of
    // this row.
    group->insertDeclinedEventsItem();
    other->insertCalendarInfo(make<ZvCalendarInfo>(work));
    // An entry belongs to one group at a time, so inserting it here takes it out of `other`.
    group->insertCalendarInfo(other->calendarInfos().front());
    EXPECT_EQ(other->numCalendars(), 0);
    EXPECT_EQ(group->calendarAtIndex(0), work);
    // One calendar and the declined row are not enough for a button that selects all, as that row
    // does not count.
    EXPECT_FALSE(group->showSelectAllButton());

    // Clears the calendars but leaves the declined events showing.
    group->selectNone();
    EXPECT_TRUE(CalShowDeclinedEvents());
    // The last entry is the declined row, whose selection is the setting itself.
    group->calendarInfos().back()->setSelected(false);
    EXPECT_FALSE(CalShowDeclinedEvents());
    group->selectAll();
    // The set holds calendars alone, so the declined row does not appear in it.
    EXPECT_EQ(group->selectedCalendarSet(), ZvCalendarSet{work});
}

} // namespace

} // namespace vesprane
