/*
 * Drives the calendar editor through a simulated device, tapping and typing as a user would, and
 * checks what the screen shows, what the store holds and which actions the delegate hears of.
 * Tests open an editor on a calendar or an account, act through finger and read the outcome back
 * through saved() or stored(). Edits to the name, the colour and people's rights wait for Done,
 * while publishing, resending an invitation and stopping sharing are written at once; several
 * cases mix the two. Others break the store or change it under an open editor, to see which
 * entries survive.
 */
#include "vesprane/calendars/ZvCalendarEditor.h"

#include "CalendarsTest.h"
#include "platform/services/sharing/SharingServices.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/controls/text/Links.h"

#include <cmath>

namespace vesprane {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum CalendarEditorAction;

// The fixture hands this one host to each editor that open() creates, so the list grows over a
// whole test: cancelling one editor and saving the next gives {Cancelled, Saved}.
class Host final : public Object, public ZvCalendarEditorDelegate {
public:
    void calendarEditorDidCompleteWithAction(const Ref<ZvCalendarEditor>&, CalendarEditorAction action) override
    {
        actions.push_back(action);
    }

    std::vector<CalendarEditorAction> actions;
};

class CalendarEditor : public CalendarsTest {
protected:
    // A calendar as the subject is edited in place; a source as the subject starts a new calendar
    // in that account.
    template <class CalendarOrSource>
    void open(const Ref<CalendarOrSource>& subject)
    {
        const auto editor = make<ZvCalendarEditor>(subject, store, EntityType::Event);
        editor->setDelegate(host);
        showInNavigation(editor);
    }

    /// Shares the calendar with Ada, who has declined and may edit.
    void openShared()
    {
        // The result of updateCalendar tests as false on success, hence ASSERT_FALSE around steps
        // that merely set the scene.
        ASSERT_FALSE(provider.updateCalendar(team, [&](CalendarRecord& record) {
            record.sharingStatus = SharingStatus::SharedByUser;
            record.sharees = {ada};
        }));
        open(team);
    }

    // Finds the field by its text, so the editor must be showing "Team" when this is called. End
    // puts the cursor behind the name, which turns " B" into "Team B".
    void appendToName(std::string_view text) { finger.tap("Team").pressKey(Key::End).type(text); }
    bool canFinish() { return navigation->topViewController()->navigationItem()->rightBarButtonItem()->isEnabled(); }
    // Looks the calendar up again on each call, so it tells what was stored, whereas
    // team->record() tells what the object shared with the editor holds. The calendar must still
    // exist.
    CalendarRecord saved() { return stored(team)->record(); }

    void supplyLink()
    {
        // Plays the server's part by filling in the link alone, leaving the rest of the record as
        // it is. The address contains ?, = and & so that the mail test can see whether they are
        // escaped.
        ASSERT_FALSE(provider.updateCalendar(
            team, [](auto& record) { record.publishedURL = Url::parse("https://example.com/?a=1&b"); }));
        device.settle();
    }

    // Must stay above team, because members are initialised in the order of declaration and team
    // is created in this account. The account already holds the work calendar, so team is its
    // second.
    const Ref<ZvSource> office = workCalendar()->source();
    const Ref<ZvCalendar> team =
        addCalendar("Team", office, {.color = "#123456", .canBeShared = true, .canBePublished = true});
    // Declined and allowed to edit, so that a resend shows both of its effects: the status moves
    // to Pending while the access level stays.
    const ShareeRecord ada{"Ada Brook", "ada@example.com", "", ShareeStatus::Declined, ShareeAccessLevel::ViewAndEdit};
    const Ref<Host> host = make<Host>();
};

TEST_F(CalendarEditor, ANewCalendarWithoutANameIsUntitledAndComesLast)
{
    // Read before the calendar is made, since it is the position the next new calendar will get.
    const int order = office->displayOrderForNewCalendar();
    open(office);
    for (const char* absent : {"Add Person", "Public Calendar", "Delete Calendar"})
        EXPECT_FALSE(device.shows(absent));
    // Nothing has been entered yet. Choosing a colour is enough to enable Done, and the missing
    // name is then filled in with the localized title.
    EXPECT_FALSE(canFinish());

    finger.tap("Purple").tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Created));
    const auto made = storedCalendar(localized("UNTITLED_CALENDAR", "General"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->symbolicColorName(), "purple");
    EXPECT_EQ(made->displayOrder(), order);
}

TEST_F(CalendarEditor, TheNameReadsAsContentAndNotAsItsPlaceholder)
{
    open(team);
    // The darkest pixel of the drawn name is the colour of its strokes.
    const Rect name = device.visibleRectOf(device.viewWithText("Team"));
    // Starts at white, the lightest value, so that any darker pixel replaces it.
    Color ink = Color::white();
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by
    // how bright it looks.
    const auto luminance = [](const Color& color) {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(color.red) + 0.7152f * linear(color.green) + 0.0722f * linear(color.blue);
    };
    // Half-point steps sample four places in each square point, so that thin strokes are less
    // likely to be missed.
    for (float y = name.y; y < name.maxY(); y += 0.5f) {
        for (float x = name.x; x < name.maxX(); x += 0.5f) {
            if (const Color pixel = device.colorAt({x, y}); luminance(pixel) < luminance(ink))
                ink = pixel;
        }
    }
    // As legible on the white row as body text must be, and a blue-grey, unlike the grey placeholder.
    EXPECT_GE(1.05f / (luminance(ink) + 0.05f), 4.5f) << std::hex << ink.hexValue();
    // The contrast limit of 4.5 above allows a luminance of at most 1.05 / 4.5 - 0.05, about
    // 0.183, but a dark grey would pass it too. A grey has equal channels and a difference of 0,
    // so this line tells the two apart.
    EXPECT_GT(ink.blue - ink.red, 0.1f) << std::hex << ink.hexValue();
}

TEST_F(CalendarEditor, RenamingKeepsAColourFromOutsideThePalette)
{
    open(team);
    // Custom stands for the calendar's own colour outside the palette. Going to Green and back
    // leaves nothing changed, and Done then reports Cancelled instead of Saved.
    finger.tap("Green").tap("Custom").tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Cancelled));

    open(team);
    appendToName(" B");
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Cancelled, Saved));
    EXPECT_EQ(saved().title, "Team B");
    EXPECT_EQ(saved().color, "#123456");
}

TEST_F(CalendarEditor, RecolouringDoesNotStoreTheDisplayedName)
{
    const auto parties = addCalendar("Parties", addAccount("Social", {.isFacebook = true}));
    open(parties);
    // Makes sure that the case is a real one: the editor displays another name for this calendar
    // than the stored title, which must not be written back along with the colour.
    ASSERT_FALSE(device.shows("Parties"));
    finger.tap("Brown").tap("Done");
    EXPECT_EQ(stored(parties)->symbolicColorName(), "brown");
    EXPECT_EQ(stored(parties)->title(), "Parties");
}

TEST_F(CalendarEditor, WhatWasEnteredOutlastsAChangeInTheStore)
{
    open(team);
    appendToName(" B");
    // The switch saves at once and supplyLink() then changes the store again, so the typed name
    // and the chosen colour have to outlast two updates before Done stores them.
    finger.tap("Green").tap(switchOf("Public Calendar"));
    supplyLink();
    finger.tap("Done");
    EXPECT_EQ(saved().title, "Team B");
    EXPECT_EQ(saved().color, "green");
}

TEST_F(CalendarEditor, DeletingIsOfferedOnlyWhereItIsAllowed)
{
    const auto offersDeleting = [&](const Ref<ZvCalendar>& calendar) {
        open(calendar);
        return device.shows("Delete Calendar");
    };
    const auto local = store->defaultCalendarForNewEvents();
    const auto lonely = addCalendar("Lonely", addAccount("Club"));
    // The same calendar gives both answers in this test: it can be deleted now, but no longer once
    // the other two accounts are removed below.
    EXPECT_TRUE(offersDeleting(local));
    // Its account has no other calendar.
    EXPECT_FALSE(offersDeleting(lonely));
    EXPECT_FALSE(offersDeleting(addCalendar("Fixed", office, {.isImmutable = true})));
    changeConstraints(office, [](auto& constraints) { constraints.allowsCalendarAddDeleteModify = false; });
    EXPECT_FALSE(offersDeleting(team));

    ASSERT_FALSE(provider.removeSource(office));
    ASSERT_FALSE(provider.removeSource(lonely->source()));
    EXPECT_FALSE(offersDeleting(local));
}

TEST_F(CalendarEditor, AnAccountKeepsItsOnlyReminderList)
{
    // Does not use open(), which asks for events. The account's event calendars do not count here:
    // Errands can be deleted only after a second reminder list exists.
    const auto offersDeleting = [&](const Ref<ZvCalendar>& list) {
        showInNavigation(make<ZvCalendarEditor>(list, store, EntityType::Reminder));
        return device.shows("Delete Calendar");
    };
    const auto errands = addReminderList("Errands", office);
    EXPECT_FALSE(offersDeleting(errands));
    addReminderList("Chores", office);
    EXPECT_TRUE(offersDeleting(errands));
}

TEST_F(CalendarEditor, DeletingAsksFirstAndIsReportedOnce)
{
    open(team);
    finger.tap("Delete Calendar");
    EXPECT_TRUE(device.shows("All of its events will be deleted"));
    finger.tap("Cancel");
    EXPECT_TRUE(stored(team));

    // The first tap hits the row and the second the confirming button, which bears the same words.
    finger.tap("Delete Calendar").tap("Delete Calendar");
    EXPECT_FALSE(stored(team));
    EXPECT_THAT(host->actions, ElementsAre(Deleted));
}

TEST_F(CalendarEditor, ARefusedSaveOrDeleteKeepsTheEditorOpen)
{
    open(team);
    setStorageBroken(true);
    appendToName(" B");
    finger.tap("Done");
    EXPECT_TRUE(device.shows("Cannot Save Calendar"));
    // Each alert has to be dismissed before the next tap can reach the editor beneath it.
    finger.tap("OK").tap("Delete Calendar").tap("Delete Calendar");
    EXPECT_TRUE(device.shows("Cannot Delete Calendar"));
    EXPECT_THAT(host->actions, IsEmpty());
    finger.tap("OK").tap("Cancel");
    // The refused rename must not linger in the shared calendar object after Cancel.
    EXPECT_EQ(team->title(), "Team");

    open(office);
    // Types without tapping a field first, as a new calendar's editor opens ready for its name.
    finger.type("Hiring").tap("Done").tap("OK");
    setStorageBroken(false);
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Cancelled, Created));
    // The work calendar, Team and Hiring. Had the refused first attempt left its calendar behind,
    // there would be four.
    EXPECT_EQ(office->calendarsForEntityType(EntityType::Event).size(), 3U);
}

TEST_F(CalendarEditor, AnAccountClosedToCalendarChangesKeepsTheNameAndTakesTheColour)
{
    changeConstraints(office, [](auto& constraints) { constraints.allowsCalendarAddDeleteModify = false; });
    open(team);
    // The typing has no effect because the name is locked, while the colour may still be changed
    // and saved.
    appendToName(" B");
    finger.tap("Red");
    EXPECT_TRUE(device.shows("Team")) << "the name cannot be changed";
    finger.tap("Done");
    EXPECT_FALSE(device.shows("Cannot Save Calendar"));
    EXPECT_THAT(host->actions, ElementsAre(Saved));
    EXPECT_EQ(saved().title, "Team");
    EXPECT_EQ(saved().color, "red");
}

TEST_F(CalendarEditor, TheRowsFollowTheAccountWhileTheEditorIsOpen)
{
    const auto allowsChanges = [&](bool allows) {
        changeConstraints(office, [&](auto& constraints) { constraints.allowsCalendarAddDeleteModify = allows; });
        // Lets the open editor take in the change before its rows are examined.
        device.settle();
    };
    // Looks the row up anew on each use, so that the checks see the field that is on the screen at
    // that moment.
    const auto nameField = [&] { return row("Team")->editableTextField(); };
    open(team);
    appendToName(" B");
    finger.tap("Red");
    allowsChanges(false);
    EXPECT_FALSE(device.shows("Delete Calendar"));
    EXPECT_FALSE(nameField()->isEnabled());
    EXPECT_EQ(nameField()->text(), "Team") << "the name that can no longer be kept";

    allowsChanges(true);
    EXPECT_TRUE(device.shows("Delete Calendar"));
    EXPECT_TRUE(nameField()->isEnabled());
    // Closed again with the red still pending: Done must save the colour without attempting the
    // rename, which would bring up the alert.
    allowsChanges(false);
    finger.tap("Done");
    EXPECT_FALSE(device.shows("Cannot Save Calendar"));
    EXPECT_THAT(host->actions, ElementsAre(Saved));
    EXPECT_EQ(saved().title, "Team");
    EXPECT_EQ(saved().color, "red");
}

TEST_F(CalendarEditor, ANameChangedElsewhereStaysWhenTheAccountClosesToChanges)
{
    open(team);
    // The name changes in the store while the user has typed nothing. The editor has to take over
    // "Team X"; sending back the "Team" it was opened with would count as a rename, which the
    // closed account refuses.
    ASSERT_FALSE(provider.updateCalendar(team, [](CalendarRecord& record) { record.title = "Team X"; }));
    device.settle();
    changeConstraints(office, [](auto& constraints) { constraints.allowsCalendarAddDeleteModify = false; });
    device.settle();
    EXPECT_TRUE(device.shows("Team X"));

    finger.tap("Red").tap("Done");
    EXPECT_FALSE(device.shows("Cannot Save Calendar"));
    EXPECT_THAT(host->actions, ElementsAre(Saved));
    EXPECT_EQ(saved().title, "Team X");
    EXPECT_EQ(saved().color, "red");
}

TEST_F(CalendarEditor, ARenameRefusedBeforeTheEditorHeardOfItSaysSoAndTheRestIsSavedNext)
{
    open(team);
    appendToName(" B");
    finger.tap("Red");
    // Another process changes the account as Done is tapped, before this one has looked at the store again.
    finger.press("Done");
    ASSERT_FALSE(ZvAccountProvider(otherStore()).updateSource(office, [](SourceRecord& record) {
        record.constraints.allowsCalendarAddDeleteModify = false;
    }));
    finger.release();
    device.settle();
    EXPECT_TRUE(device.shows("Cannot Save Calendar"));
    EXPECT_TRUE(device.shows(localized("CALENDAR_CANNOT_BE_RENAMED", "General")));
    finger.tap("OK");
    EXPECT_THAT(host->actions, IsEmpty());

    // By now the editor knows of the restriction, so the second Done drops the name and saves the
    // colour alone.
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Saved));
    EXPECT_EQ(saved().title, "Team");
    EXPECT_EQ(saved().color, "red");
}

TEST_F(CalendarEditor, ARefusedSaveKeepsWhatWasEnteredForTheNextDone)
{
    open(team);
    setStorageBroken(true);
    appendToName(" B");
    finger.tap("Red").tap("Done").tap("OK");
    // After the alert the editor still shows the entries, not the stored values, so the next Done
    // can send them again.
    EXPECT_TRUE(device.shows("Team B"));
    EXPECT_EQ(row("Red")->accessoryType(), TableViewCellAccessoryType::Checkmark);

    setStorageBroken(false);
    finger.tap("Done");
    EXPECT_THAT(host->actions, ElementsAre(Saved));
    EXPECT_EQ(saved().title, "Team B");
    EXPECT_EQ(saved().color, "red");
}

TEST_F(CalendarEditor, NewPeopleAndTheirRightsWaitForDone)
{
    open(team);
    // Add with an empty field adds nobody, so there is still nothing to save.
    finger.tap("Add Person…").tap("Add");
    EXPECT_FALSE(canFinish());
    EXPECT_FALSE(team->hasChanges());

    // A new person is kept in the editor until Done; Cancel discards Eve without touching the
    // calendar object.
    finger.tap("Add Person…").type("eve@example.com").tap("Add").tap("Cancel");
    EXPECT_THAT(team->sharees(), IsEmpty());

    open(team);
    // One entry may hold several people, separated by commas, each as a bare address or as a name
    // with the address in angle brackets.
    finger.tap("Add Person…").type("Ada Brook <ada@example.com>, ben@example.com").tap("Add").tap("Ada Brook");
    finger.tap(switchOf("Allow Editing"));
    // Goes back from Ada's screen to the editor, where her new right is shown though the store has
    // no sharees yet.
    navigation->popViewControllerAnimated(false);
    device.settle();
    EXPECT_TRUE(device.shows("View & Edit"));
    EXPECT_THAT(saved().sharees, IsEmpty());

    finger.tap("Done");
    ASSERT_EQ(saved().sharees.size(), 2U);
    EXPECT_EQ(saved().sharingStatus, SharingStatus::SharedByUser);
    EXPECT_EQ(saved().sharees[0].accessLevel, ShareeAccessLevel::ViewAndEdit);
    EXPECT_EQ(saved().sharees[1].emailAddress, "ben@example.com");
}

TEST_F(CalendarEditor, ResendingKeepsTheRightsAndStoppingIsFinal)
{
    openShared();
    finger.tap("Ada Brook").tap("Resend Invitation");
    ShareeRecord invited = ada;
    invited.status = ShareeStatus::Pending;
    EXPECT_THAT(saved().sharees, ElementsAre(invited));
    EXPECT_TRUE(device.shows("Pending"));

    // Remove is written at once, so the Cancel after it cannot bring Ada back. With nobody left,
    // the calendar counts as not shared.
    finger.tap("Ada Brook").tap("Stop Sharing").tap("Remove").tap("Cancel");
    EXPECT_THAT(saved().sharees, IsEmpty());
    EXPECT_EQ(saved().sharingStatus, SharingStatus::NotShared);
}

TEST_F(CalendarEditor, AFailedResendOrStopLeavesTheShareesAsTheyWere)
{
    openShared();
    const CalendarRecord before = saved();
    setStorageBroken(true);
    // The failed resend leaves Ada's screen open, which is why Stop Sharing can be tapped next
    // without choosing her again.
    finger.tap("Ada Brook").tap("Resend Invitation").tap("OK");
    // Both copies are compared: a failed save must leave neither the object in memory nor the
    // store half changed.
    EXPECT_EQ(team->record(), before);
    finger.tap("Stop Sharing").tap("Remove");
    EXPECT_TRUE(device.shows("Cannot Save Calendar"));
    EXPECT_EQ(team->record(), before);
    EXPECT_EQ(saved(), before);

    // The screen that is still open goes on changing the person whom the calendar is shared with.
    finger.tap("OK");
    setStorageBroken(false);
    // Ada may edit, so this tap takes the right away. It reaches the store only if the screen
    // still refers to the sharee in the editor's list after two failed saves.
    finger.tap(switchOf("Allow Editing"));
    navigation->popViewControllerAnimated(false);
    device.settle();
    finger.tap("Done");
    ASSERT_EQ(saved().sharees.size(), 1U);
    EXPECT_EQ(saved().sharees[0].accessLevel, ShareeAccessLevel::ViewOnly);
}

TEST_F(CalendarEditor, StoppingSharingWithTheLastStoredPersonKeepsItSharedWithThoseAdded)
{
    openShared();
    finger.tap("Add Person…").type("ben@example.com").tap("Add");
    finger.tap("Ada Brook").tap("Stop Sharing").tap("Remove");
    // Ben is still waiting for Done, so the stored list is empty for the moment and the status
    // follows it. Done then stores Ben and sets the status back to shared.
    EXPECT_EQ(saved().sharingStatus, SharingStatus::NotShared);
    finger.tap("Done");
    ASSERT_EQ(saved().sharees.size(), 1U);
    EXPECT_EQ(saved().sharees[0].emailAddress, "ben@example.com");
    EXPECT_EQ(saved().sharingStatus, SharingStatus::SharedByUser);
}

TEST_F(CalendarEditor, ASaveAtOnceStoresOnlyItsOwnChange)
{
    const ShareeRecord ben{"Ben Cole", "ben@example.com", "", ShareeStatus::Pending, ShareeAccessLevel::ViewOnly};
    const auto stopSharingWithBen = [&] { finger.tap("Ben Cole").tap("Stop Sharing").tap("Remove"); };
    const auto resendToBen = [&] { finger.tap("Ben Cole").tap("Resend Invitation"); };
    const auto publish = [&] { finger.tap(switchOf("Public Calendar")); };
    for (const auto& saveAtOnce : std::vector<std::function<void()>>{stopSharingWithBen, resendToBen, publish}) {
        // Each pass ends by saving "Team B", green and Ada's reduced right, so the record is put
        // back first. appendToName() also relies on finding "Team".
        ASSERT_FALSE(provider.updateCalendar(team, [&](CalendarRecord& record) {
            record.title = "Team";
            record.color = "#123456";
            record.isPublished = false;
            record.publishedURL.reset();
            record.sharingStatus = SharingStatus::SharedByUser;
            record.sharees = {ada, ben};
        }));
        open(team);
        appendToName(" B");
        finger.tap("Green").tap("Ada Brook").tap(switchOf("Allow Editing"));
        navigation->popViewControllerAnimated(false);
        device.settle();
        // Three edits are pending at this point: name, colour and Ada's right. The immediate save
        // must write none of them.
        saveAtOnce();
        supplyLink();
        EXPECT_EQ(saved().title, "Team");
        EXPECT_EQ(saved().color, "#123456");
        ASSERT_FALSE(saved().sharees.empty());
        // Compares the whole record, so her right to edit must still be stored although the editor
        // already shows it as withdrawn.
        EXPECT_EQ(saved().sharees[0], ada);

        finger.tap("Done");
        EXPECT_EQ(saved().title, "Team B");
        EXPECT_EQ(saved().color, "green");
        ASSERT_FALSE(saved().sharees.empty());
        EXPECT_EQ(saved().sharees[0].accessLevel, ShareeAccessLevel::ViewOnly);
    }

    // The last pass left Ada with viewing only. The tap grants editing, Ben's removal is saved at
    // once, and Cancel must drop the grant, so viewing only remains.
    open(team);
    finger.tap("Ada Brook").tap(switchOf("Allow Editing"));
    navigation->popViewControllerAnimated(false);
    device.settle();
    stopSharingWithBen();
    finger.tap("Cancel");
    EXPECT_EQ(saved().sharees[0].accessLevel, ShareeAccessLevel::ViewOnly);
}

TEST_F(CalendarEditor, SomeoneElsesCalendarShowsOnlyItsOwner)
{
    open(addCalendar("Club", office,
                     {.canBeShared = true,
                      .sharingStatus = SharingStatus::SharedWithUser,
                      .sharedOwnerName = "Olivia Grant",
                      .sharedOwnerEmail = "olivia@example.com"}));
    EXPECT_FALSE(device.shows("Add Person"));
    finger.tap("Owner");
    EXPECT_TRUE(device.shows("olivia@example.com"));
}

TEST_F(CalendarEditor, PublishingIsSavedAtOnceAndOffersTheLinkWhenItComes)
{
    open(team);
    finger.tap(switchOf("Public Calendar"));
    EXPECT_TRUE(saved().isPublished);
    // Published but without a link yet: the placeholder is shown until the address arrives in the
    // store.
    EXPECT_TRUE(device.shows("Publishing…"));
    EXPECT_FALSE(device.shows("Share Link…"));

    supplyLink();
    EXPECT_FALSE(device.shows("Publishing…"));
    finger.tap("Share Link…").tap("Copy");
    EXPECT_EQ(device.application().clipboardText(), "https://example.com/?a=1&b");

    finger.tap(switchOf("Public Calendar"));
    EXPECT_FALSE(saved().isPublished);
    EXPECT_FALSE(device.shows("Share Link…"));
}

TEST_F(CalendarEditor, AFailureToPublishOrUnpublishPutsTheSwitchBack)
{
    for (const bool isPublished : {false, true}) {
        ASSERT_FALSE(provider.updateCalendar(team, [&](CalendarRecord& record) { record.isPublished = isPublished; }));
        open(team);
        setStorageBroken(true);
        finger.tap(switchOf("Public Calendar")).tap("OK");
        // Mended before the checks, since the next pass begins with a write that has to succeed.
        setStorageBroken(false);
        EXPECT_EQ(switchOf("Public Calendar")->isOn(), isPublished);
        EXPECT_EQ(team->isPublished(), isPublished);
    }
}

TEST_F(CalendarEditor, TheLinkIsMailedEscapedAndNeverPosted)
{
    // Adds an offer to post on Weibo, so that its absence from the sheet shows that the editor
    // leaves it out and not that it was unavailable.
    struct Social final : SharingServices {
        std::vector<Offer> offers() const override
        {
            auto all = SharingServices::offers();
            all.push_back({ActivityType::PostToWeibo, "Post", ""});
            return all;
        }
    };
    SharingServices::setShared(make<Social>());
    ASSERT_FALSE(provider.updateCalendar(team, [](CalendarRecord& record) {
        // Unescaped, the & would end the subject and start a bcc field in the mail link. The line
        // break is expected to come out as a space, %20.
        record.title = "A&bcc=eve\nB";
        record.isPublished = true;
    }));
    open(team);
    supplyLink();

    finger.tap("Share Link…");
    EXPECT_FALSE(device.shows("Post"));
    // No opener is set yet, so this first attempt ends in an alert and adds nothing to links,
    // which is counted below.
    finger.tap("Mail");
    EXPECT_TRUE(device.shows("No application is set up"));

    std::vector<std::string> links;
    setLinkOpener([&](const Url& url) { links.push_back(url.absoluteString()); });
    finger.tap("OK").tap("Mail").tap("Share Link…").tap("Message");
    const std::string link = "https%3A%2F%2Fexample.com%2F%3Fa%3D1%26b";
    ASSERT_EQ(links.size(), 2U);
    // MatchesRegex has to match the whole text, and [^&]* permits no bare & inside the subject or
    // the body, so the link must be the end of the mail.
    EXPECT_THAT(links[0], testing::MatchesRegex("mailto:\\?subject=[^&]*A%26bcc%3Deve%20B[^&]*&body=[^&]*" + link));
    EXPECT_EQ(links[1], "sms:?body=" + link);
}

} // namespace

} // namespace vesprane
