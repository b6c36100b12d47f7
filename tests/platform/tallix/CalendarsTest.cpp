/*
 * Follows calendars through saving, merging, refusal and deletion, with a second store or a stored
 * copy to show what was really written. A test changes an object of its own store, saves or
 * commits it, and compares the object with what the other side reads. Where another store makes
 * the change, the run loop must be drained before the first store's objects show it.
 */
#include "platform/tallix/StoreTest.h"

namespace tallix {
namespace {

using Calendars = StoreTest;

TEST_F(Calendars, ANewCalendarTakesWhatItsSourceOffersAndIsTheStoresOneObjectForIt)
{
    const auto calendar = ZvCalendar::calendarForEntityTypeEventStore(EntityType::Event, store);
    calendar->setTitle("Club");
    EXPECT_EQ(codeOf(store->saveCalendarError(calendar)), codeOf(ZvErrorCode::CalendarHasNoSource));

    const auto source = data.workCalendar()->source();
    // Read before the calendar is saved, to compare with the colour that the calendar gets without
    // being given one.
    const auto offered = store->copyColorForNewCalendar();
    calendar->setSource(source);
    calendar->setDisplayOrder(source->displayOrderForNewCalendar());
    // Saved without a commit, so the stored data has no such calendar until the commit below.
    ASSERT_FALSE(store->saveCalendarCommitError(calendar, false));
    EXPECT_FALSE(data.stored(calendar));
    ASSERT_FALSE(store->commit());

    EXPECT_THAT(source->calendarsForEntityType(EntityType::Event), ElementsAre(data.workCalendar(), calendar));
    EXPECT_FALSE(calendar->hasChanges());
    EXPECT_EQ(calendar->color(), offered);
    EXPECT_NE(calendar->color(), data.workCalendar()->color());
    EXPECT_EQ(calendar->displayOrder(), 1);
    EXPECT_TRUE(calendar->canBeShared());
    // Compared as sets, so the order in which the two stores list their calendars does not matter.
    EXPECT_EQ(ZvCalendarSet(store->calendarsForEntityType(EntityType::Event)),
              ZvCalendarSet(data.otherStore()->calendarsForEntityType(EntityType::Event)));
}

TEST_F(Calendars, UnsavedChangesAndTheProvidersNewsDoNotUndoEachOther)
{
    const auto calendar = data.workCalendar();
    const auto ada = ZvSharee::shareeWithEmailAddressName("ada@example.com", "Ada");
    calendar->addSharee(ada);
    calendar->setIsPublished(true);
    ASSERT_FALSE(store->saveCalendarError(calendar));
    // The save itself moved the sharee on to pending and left it without unsaved changes.
    EXPECT_EQ(ada->shareeStatus(), ShareeStatus::Pending);
    EXPECT_FALSE(ada->hasChanges());

    // From here the two sides diverge: the title, an access level and a second sharee are unsaved
    // in this store, while the provider writes a status and an address through the other one.
    calendar->setTitle("Team");
    ada->setShareeAccessLevel(ShareeAccessLevel::ViewAndEdit);
    calendar->addSharee(ZvSharee::shareeWithEmailAddressName("ben@example.com", std::nullopt));
    ASSERT_FALSE(ZvAccountProvider(data.otherStore()).updateCalendar(calendar, [](CalendarRecord& record) {
        record.sharees[0].status = ShareeStatus::Accepted;
        record.publishedURL = Url::parse("https://example.com/work.ics");
    }));
    environment.drain();
    // The provider's news arrives although the calendar still has unsaved changes.
    EXPECT_TRUE(calendar->publishedURL());
    ASSERT_FALSE(store->saveCalendarError(calendar));

    const auto stored = data.stored(calendar);
    EXPECT_EQ(stored->title(), "Team");
    EXPECT_TRUE(stored->publishedURL());
    // Both sides survive in one record: the sharee added here is kept, and the first sharee has
    // the provider's status together with the access level set here.
    ASSERT_EQ(stored->sharees().size(), 2u);
    EXPECT_EQ(stored->sharees()[0]->shareeStatus(), ShareeStatus::Accepted);
    EXPECT_EQ(stored->sharees()[0]->shareeAccessLevel(), ShareeAccessLevel::ViewAndEdit);

    ada->setShareeAccessLevel(ShareeAccessLevel::ViewOnly);
    // Handing back the calendar's own list makes the sharee's edit part of the calendar's changes,
    // so the rollback must undo it too.
    calendar->setSharees(calendar->sharees());
    EXPECT_TRUE(calendar->hasChanges());
    calendar->rollback();
    // Back to the level last saved, not to the one the sharee had when first added.
    EXPECT_EQ(ada->shareeAccessLevel(), ShareeAccessLevel::ViewAndEdit);
}

TEST_F(Calendars, AnImmutableCalendarTakesAColourButNoNameAndStays)
{
    const auto calendar = data.addCalendar("Fixed", nullptr, {.isImmutable = true});
    calendar->setSymbolicColorName(kSymbolicColorBrown);
    EXPECT_FALSE(store->saveCalendarError(calendar));
    calendar->setTitle("Loose");
    // The colour alone was accepted above; the new title is what makes this save fail.
    EXPECT_EQ(codeOf(store->saveCalendarError(calendar)), codeOf(ZvErrorCode::CalendarIsImmutable));
    EXPECT_EQ(codeOf(store->deleteCalendarForEntityTypeError(calendar, ObjectEntityType::Event)),
              codeOf(ZvErrorCode::CalendarIsImmutable));
    // The colour saved earlier outlives both refusals, and the calendar is still there.
    EXPECT_EQ(data.stored(calendar)->symbolicColorName(), kSymbolicColorBrown);
}

TEST_F(Calendars, DeletingForOneKindKeepsTheOtherKindsItems)
{
    const auto both = data.addCalendar("Both", nullptr, {.allowedEntityTypes = EntityMask::EventsAndReminders});
    // Another object for the same calendar, taken before the deletions, to see whether they reach
    // it.
    const auto elsewhere = data.stored(both);
    const auto event = data.addEvent("Talk", march(11, 9), 1h, both);
    const auto reminder = data.addReminder("Call", std::nullopt, [&](ZvReminder& draft) { draft.setCalendar(both); });

    ASSERT_FALSE(store->deleteCalendarForEntityTypeError(both, ObjectEntityType::Event));
    // A deleted object has no event store, which tells the event from the reminder that stays.
    EXPECT_FALSE(event->eventStore());
    EXPECT_TRUE(reminder->eventStore());
    EXPECT_FALSE(both->allowsEvents());

    ASSERT_FALSE(store->deleteCalendarForEntityTypeError(both, ObjectEntityType::Reminder));
    EXPECT_FALSE(reminder->eventStore());
    // With the last kind gone the calendar itself is gone, also for the object taken at the start.
    EXPECT_FALSE(elsewhere->eventStore());
}

TEST_F(Calendars, AskingForTheDefaultMakesOneOnlyWhenNoneCanBeWrittenTo)
{
    data.addBirthday("Ada", march(11));
    ASSERT_FALSE(store->setDefaultCalendar(EntityType::Event, data.workCalendar()));
    EXPECT_EQ(store->defaultCalendarForNewEvents(), data.workCalendar());

    ASSERT_FALSE(data.provider.removeSource(data.workCalendar()->source()));
    // With its source removed, the work calendar can no longer be the default, so this deletes the
    // one that takes its place.
    ASSERT_FALSE(
        store->deleteCalendarForEntityTypeError(store->defaultCalendarForNewEvents(), ObjectEntityType::Event));
    // Zero in spite of the birthday added above, so nothing that holds it counts as writable.
    EXPECT_EQ(store->readWriteCalendarCountForEntityType(EntityType::Event), 0);
    EXPECT_EQ(store->defaultCalendarForNewEvents()->source(), data.localSource());
    // Asking again returns the calendar just made instead of making another.
    EXPECT_EQ(store->defaultCalendarForNewEvents(), store->defaultCalendarForNewEvents());
}

} // namespace
} // namespace tallix
