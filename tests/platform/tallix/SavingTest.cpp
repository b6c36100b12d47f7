/*
 * Checks what a store writes, refuses, announces and reads back. Most tests build an event or
 * reminder through `data`, change it with its setters and save it, then compare what is stored,
 * either as another object from `data.stored` or as the lines of `agenda`. Edits stay in the
 * object until a save, and `rollback` or `refresh` brings back stored values. Notifications are
 * gathered in `heard` and come only once `environment.drain()` has run, so a test drains before it
 * counts them.
 */
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/Settings.h"

namespace tallix {
namespace {

using Saving = StoreTest;

TEST_F(Saving, EveryFieldOfAnEventIsReadBackByAnotherStore)
{
    // The title holds a quote, a closing parenthesis and a comment sign, which would break a
    // statement that had it pasted in as text instead of bound as a value.
    const auto event = data.addInvitation("Plan'); DROP TABLE items; --", march(11, 9), 90min,
                                          ParticipantStatus::Tentative, [](ZvEvent& draft) {
                                              draft.setTimeZone(zoneNamed("Asia/Kolkata"));
                                              draft.setLocation("Café");
                                              draft.setNotes("One\nTwo");
                                              draft.setURL(Url::parse("https://example.com/a?b=c"));
                                              draft.setAvailability(Availability::Unavailable);
                                              draft.addAlarm(ZvAlarm::alarmWithRelativeOffset(-900));
                                          });
    const auto attachment = data.addAttachment(event, "Plan.pdf");

    const auto stored = data.stored(event);
    ASSERT_TRUE(stored);
    // Another object than the one saved, so the checks below compare values that went through
    // storage.
    EXPECT_NE(stored, event);
    EXPECT_EQ(stored->title(), "Plan'); DROP TABLE items; --");
    EXPECT_EQ(stored->location() + stored->notes(), "CaféOne\nTwo");
    EXPECT_EQ(stored->URL(), event->URL());
    EXPECT_EQ(stored->startDate(), march(11, 9));
    // 9:00 and 90 minutes give 10:30.
    EXPECT_EQ(stored->endDate(), march(11, 10, 30));
    EXPECT_EQ(stored->timeZone(), zoneNamed("Asia/Kolkata"));
    EXPECT_EQ(stored->availability(), Availability::Unavailable);
    EXPECT_TRUE(areAlarmsEqual(stored->alarms(), {ZvAlarm::alarmWithRelativeOffset(-900)}));
    EXPECT_EQ(stored->selfAttendee()->participantStatus(), ParticipantStatus::Tentative);
    EXPECT_EQ(stored->organizer()->emailAddress(), "olivia.grant@example.com");
    EXPECT_TRUE(stored->attachments().at(0)->isEqual(attachment));
    EXPECT_TRUE(stored->calendar()->isEqual(data.workCalendar()));
    // The three answers are independent: an invitation can be replied to, and its attendees
    // modified, although the event is not editable.
    EXPECT_TRUE(stored->canBeRespondedTo());
    EXPECT_FALSE(stored->isEditable());
    EXPECT_TRUE(stored->allowsAttendeeModifications());
}

TEST_F(Saving, WritingEqualValuesIsNoChange)
{
    const auto until = ZvRecurrenceEnd::recurrenceEndWithEndDate(march(20, 23, 59));
    // Runs once as a timed and once as an all-day event, as the dates are handled differently in
    // each.
    for (const bool allDay : {false, true}) {
        const auto event =
            data.addRepeatingEvent("Gym", march(11, 9), 1h, RecurrenceFrequency::Daily, until, [&](ZvEvent& draft) {
                draft.setAllDay(allDay);
                draft.addAlarm(ZvAlarm::alarmWithRelativeOffset(-60));
            });
        // Whether there are changes is decided by comparing with the committed values, not by
        // noting that a setter ran, so going away and back counts as nothing.
        event->setTitle("Other");
        event->setTitle("Gym");
        event->setNotes("");
        event->setTimeZone(store->timeZone());
        // Turning all-day over and back must also restore the start and end, or the dates would
        // count as changed.
        event->setAllDay(!allDay);
        event->setAllDay(allDay);
        move(event, event->startDate());
        // New alarm and rule objects with the old values: lists are compared by content, not by
        // identity.
        event->setAlarms({ZvAlarm::alarmWithRelativeOffset(-60)});
        event->setRecurrenceRules({make<ZvRecurrenceRule>(RecurrenceFrequency::Daily, 1, until)});
        event->setAttendees(event->attendees());
        EXPECT_FALSE(event->hasChanges()) << allDay;

        save(event);
        // The save is for this occurrence only, which would split a changed occurrence from its
        // series; without changes it must stay in it.
        EXPECT_FALSE(event->isDetached());
    }
}

TEST_F(Saving, ChangesInsideAlarmsAndRulesCountAndAreRolledBack)
{
    const auto event =
        data.addRepeatingEvent("Gym", march(11, 9), 1h, RecurrenceFrequency::Weekly, std::nullopt,
                               [](ZvEvent& draft) { draft.addAlarm(ZvAlarm::alarmWithAbsoluteDate(march(10))); });
    // The alarm is changed directly, without a setter of the event, and the event must still
    // notice. Giving it an offset also turns it from an absolute alarm into a relative one.
    event->alarms()[0]->setRelativeOffset(-300);
    EXPECT_TRUE(event->requiresDetach());
    EXPECT_TRUE(event->canDetachSingleOccurrence());
    // The committed alarms are separate from the live ones, or the change above would show here
    // too and there would be nothing to roll back to.
    EXPECT_TRUE(std::get<std::vector<Ref<ZvAlarm>>>(event->committedValueForKey("alarms"))[0]->isAbsolute());

    // An alarm alone may differ in one occurrence. Once the end of the rule and the start are
    // changed as well, the edit no longer fits a single occurrence.
    event->recurrenceRules()[0]->setRecurrenceEnd(ZvRecurrenceEnd::recurrenceEndWithEndDate(march(30)));
    event->setStartDate(march(11, 8));
    EXPECT_FALSE(event->canDetachSingleOccurrence());
    // Setting the start leaves the end where it was: 9:00 to 10:00 becomes 8:00 to 10:00, two
    // hours long.
    EXPECT_EQ(event->endDate(), march(11, 10));
    EXPECT_EQ(std::get<Date>(event->committedValueForKey("startDate")), march(11, 9));

    event->rollback();
    EXPECT_FALSE(event->hasChanges());
    // The alarm and the rule are asked for again after the rollback, and both have their stored
    // state back.
    EXPECT_TRUE(event->alarms()[0]->isAbsolute());
    EXPECT_FALSE(event->recurrenceRules()[0]->recurrenceEnd());
}

TEST_F(Saving, TwoStoresEditingDifferentFieldsKeepBothEdits)
{
    const auto mine = data.addEvent("Lunch", march(11, 12));
    const auto theirs = data.stored(mine);
    // Each side changes one text and one end of the time span, so a save that wrote whole events
    // would lose half of the edits.
    mine->setTitle("Long lunch");
    mine->setEndDate(march(11, 14));
    theirs->setLocation("Canteen");
    theirs->setStartDate(march(11, 11));
    // Theirs goes first, so `mine` is then saved from values that are already out of date.
    ASSERT_FALSE(data.otherStore()->saveEventSpanError(theirs, Span::ThisOccurrence));
    save(mine);

    theirs->setNotes("Unsaved");
    ASSERT_TRUE(theirs->refresh());
    // `mine` was never refreshed by the test, so its save must have taken in their values too.
    // Their start at 11:00 and my end at 14:00 make three hours.
    for (const auto& event : {mine, theirs}) {
        EXPECT_EQ(event->title() + event->location(), "Long lunchCanteen");
        EXPECT_EQ(event->duration(), 3 * 3600);
    }
    // The refresh replaced only what was unedited; the unsaved notes outlive it.
    EXPECT_EQ(theirs->notes(), "Unsaved");
}

TEST_F(Saving, RefusalsHaveTheirCodesAndLeaveTheUnsavedValues)
{
    ZvSourceConstraints strict;
    strict.eventDurationConstrainedToRecurrenceInterval = strict.alarmTriggerIntervalConstrainedToRecurrenceInterval =
        true;
    const auto limited = data.addCalendar("Limited", data.addAccount("Strict", strict));
    const auto readOnly = data.addCalendar("Holidays", nullptr, {.isReadOnly = true});
    // Puts the event under the strict account with a daily rule, so that a day is the most its
    // duration and its alarms are measured against.
    const auto repeatDaily = [&](ZvEvent& event) {
        event.setCalendar(limited);
        event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Daily, 1));
    };

    // Each change breaks one rule on an otherwise valid event, and stands beside the code that the
    // save must answer.
    const std::pair<ZvErrorCode, TestStore::EventChange> cases[] = {
        {ZvErrorCode::DatesInverted, [](ZvEvent& event) { event.setEndDate(march(11, 8)); }},
        {ZvErrorCode::NoCalendar, [](ZvEvent& event) { event.setCalendar(nullptr); }},
        {ZvErrorCode::CalendarReadOnly, [&](ZvEvent& event) { event.setCalendar(readOnly); }},
        {ZvErrorCode::CalendarDoesNotAllowItem,
         [&](ZvEvent& event) { event.setCalendar(store->defaultCalendarForNewReminders()); }},
        {ZvErrorCode::ObjectBelongsToDifferentStore,
         [](ZvEvent& event) {
             event.setCalendar(make<ZvEventStore>(StoreOptions::InMemory)->defaultCalendarForNewEvents());
         }},
        {ZvErrorCode::DurationGreaterThanRecurrence,
         [&](ZvEvent& event) {
             repeatDaily(event);
             // From 9:00 on the 11th to 10:00 on the 12th is 25 hours, an hour more than the daily
             // interval.
             event.setEndDate(march(12, 10));
         }},
        {ZvErrorCode::AlarmGreaterThanRecurrence,
         [&](ZvEvent& event) {
             repeatDaily(event);
             // Exactly one day ahead is already refused, so an alarm has to come less than a whole
             // interval before the start.
             event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-kSecondsPerDay));
         }},
    };
    const auto event = data.addEvent("Talk", march(11, 9));
    for (const auto& [code, change] : cases) {
        change(*event);
        const auto error = store->saveEventSpanError(event, Span::ThisOccurrence);
        ASSERT_EQ(codeOf(error), codeOf(code));
        EXPECT_FALSE(error->localizedDescription.empty());
        EXPECT_TRUE(event->hasChanges());
        // The cases share one event. A change left over from one case would make the next fail
        // with the wrong code.
        event->rollback();
    }

    const auto holiday = data.addEvent("Holiday", march(12), 1h, readOnly);
    // Moving the event to a writable calendar does not help: the calendar in which it is stored
    // must allow changes too.
    holiday->setCalendar(limited);
    EXPECT_EQ(codeOf(store->saveEventSpanError(holiday, Span::All)), codeOf(ZvErrorCode::CalendarReadOnly));
    EXPECT_EQ(codeOf(store->removeEventSpanError(holiday, Span::All)), codeOf(ZvErrorCode::CalendarReadOnly));
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Talk", "03-12 00:00 Holiday"));
}

TEST_F(Saving, WithoutAccessNothingIsReadOrChanged)
{
    const auto event = data.addEvent("Talk", march(11, 9));
    const auto calendar = event->calendar();
    // Lets the announcement of the new event pass before listening starts, so that the one heard
    // below is that of the lost access.
    environment.drain();
    const auto listening = listen(ZvEventStoreChangedNotification, store);

    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Denied);
    environment.drain();
    EXPECT_EQ(heard.size(), 1u);
    event->setTitle("Secret");
    EXPECT_EQ(codeOf(store->saveEventSpanError(event, Span::All)), codeOf(ZvErrorCode::AccessDenied));
    EXPECT_EQ(codeOf(store->removeEventSpanError(event, Span::All)), codeOf(ZvErrorCode::AccessDenied));
    EXPECT_EQ(codeOf(store->importICSDataIntoCalendarOptions(vevent("DTSTART:20260311T090000"), calendar).error()),
              codeOf(ZvErrorCode::AccessDenied));
    EXPECT_THAT(agenda(), IsEmpty());
    EXPECT_FALSE(store->eventWithUniqueId(event->uniqueId()));
    EXPECT_THAT(store->occurrenceCacheGetOccurrencesForCalendars({calendar}), IsEmpty());
    EXPECT_EQ(codeOf(store->setDefaultCalendar(EntityType::Event, calendar)), codeOf(ZvErrorCode::AccessDenied));
    // Access is kept per entity type: denying events leaves the reminders' calendar available.
    EXPECT_TRUE(store->defaultCalendarForNewReminders());

    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Authorized);
    // The denial only hid the event. It is back under its old title, so the refused save left
    // nothing behind.
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Talk"));
}

TEST_F(Saving, AnAuthorizationThatIsNoStatusIsNotDeterminedAndGivesNoAccess)
{
    data.addEvent("Talk", march(11, 9));
    // What another process or a hand-edited settings file may hold: a whole number may still be too large for an int.
    const Value written[] = {-7, -1, 4, 1000, 99999999999.0, 3.5, 2.5, "3", "Authorized", true, Value::Array{3}};
    // Fractions are not cut to a whole number, text is not parsed and an array is not unwrapped;
    // each falls back to no access.
    for (const Value& value : written) {
        changeSetting(authorizationKey(EntityType::Event), value);
        EXPECT_EQ(ZvEventStore::authorizationStatusForEntityType(EntityType::Event), AuthorizationStatus::NotDetermined)
            << value.description();
        EXPECT_THAT(agenda(), IsEmpty()) << value.description();
    }

    // Real statuses are accepted under the same key. Authorized comes last because the agenda
    // below needs access.
    for (const auto status : {AuthorizationStatus::Restricted, AuthorizationStatus::Authorized}) {
        changeSetting(authorizationKey(EntityType::Event), static_cast<int>(status));
        EXPECT_EQ(ZvEventStore::authorizationStatusForEntityType(EntityType::Event), status);
    }
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Talk"));
}

TEST_F(Saving, ChangesAreAnnouncedOnALaterTurnWithTheirObjectsWhenKnown)
{
    // Creates the second store before listening, so that its opening is not part of what is
    // counted.
    data.otherStore();
    const auto listening = listen(ZvEventStoreChangedNotification, store);
    const auto first = data.addEvent("One", march(11, 9));
    const auto second = data.addEvent("Two", march(11, 10));
    EXPECT_THAT(heard, IsEmpty());
    environment.drain();
    ASSERT_EQ(heard.size(), 1u);
    // Two saves before the same turn make one notification, with both objects in the order in
    // which they were saved.
    EXPECT_THAT(*heard[0].get<std::vector<ZvObjectID>>(ZvEventStoreChangedObjectIDsUserInfoKey),
                ElementsAre(first->objectID(), second->objectID()));

    // Saving an event without changes announces nothing, so the count stays at one.
    save(first);
    environment.drain();
    EXPECT_EQ(heard.size(), 1u);

    ASSERT_FALSE(data.otherStore()->removeEventSpanError(data.stored(first), Span::All));
    environment.drain();
    ASSERT_EQ(heard.size(), 2u);
    // A change made through another store comes without object IDs, so a listener has to treat
    // everything it shows as possibly stale.
    EXPECT_TRUE(heard[1].userInfo.empty());
}

TEST_F(Saving, AnEventDeletedElsewhereLosesItsStoreAndIsNotBroughtBack)
{
    const auto event = data.newEvent("Talk", march(11, 9));
    EXPECT_EQ(event->eventStore(), store);
    save(event);
    ASSERT_FALSE(data.otherStore()->removeEventSpanError(data.stored(event), Span::All));
    // A newcomer stored after the deletion, which neither the refresh nor the save below may
    // mistake for the deleted event.
    data.addEvent("Next", march(11, 9));

    EXPECT_FALSE(event->eventStore());
    EXPECT_FALSE(event->refresh());
    event->setTitle("Back");
    // The save is refused rather than storing the event anew, even though it holds an edit.
    EXPECT_EQ(codeOf(store->saveEventSpanError(event, Span::All)), codeOf(ZvErrorCode::ObjectWasDeleted));
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Next"));
}

TEST_F(Saving, AnEventSaysWhenARefreshBroughtOtherValues)
{
    const auto event = data.addEvent("Talk", march(11, 9));
    environment.drain();
    const auto listening = listen(ZvEventModifiedNotification, event);
    // Nothing was stored since, so this refresh finds equal values and must stay silent.
    event->refresh();
    environment.drain();
    EXPECT_THAT(heard, IsEmpty());

    const auto same = data.occurrence("Talk", march(11));
    same->setAttendees({TestStore::attendee("Ada Brook")});
    save(same);
    event->refresh();
    environment.drain();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(event->allowsAttendeeModifications());
}

TEST_F(Saving, AllDayAndFloatingEventsKeepTheirWallClockInEveryZone)
{
    // The 15:00 is dropped for an all-day event: two days from the 7th cover the 7th and 8th,
    // wherever they are read.
    data.addAllDayEvent("Fair", march(7, 15), 2);
    data.addEvent("Pills", march(9, 8), 1h, [](ZvEvent& event) { event.setTimeZone(std::nullopt); });
    // New York went to summer time on 8 March 2026, so 8:00 there is 12:00 UTC and 21:00 in Tokyo.
    // An event without a zone stays at 8:00.
    data.addEvent("Call", march(9, 8));

    const TimeZone tokyo = zoneNamed("Asia/Tokyo");
    CalSetTimeZone(tokyo);
    EXPECT_THAT(agenda(), ElementsAre("03-07 00:00 Fair", "03-09 08:00 Pills", "03-09 21:00 Call"));
    EXPECT_EQ(data.occurrence("Fair", dateAt(tokyo, 2026, 3, 8))->endDate(), dateAt(tokyo, 2026, 3, 8, 23, 59, 59));
    EXPECT_FALSE(data.occurrence("Fair", dateAt(tokyo, 2026, 3, 9)));
}

TEST_F(Saving, ARangeFindsWhatOverlapsItHoweverLongAgoThatBegan)
{
    // Ends at the very moment the range begins, which is not an overlap.
    data.addEvent("Ends at midnight", march(10, 23));
    // 3650 days reach to 29 December 2029, so the search cannot limit how far back a match may
    // have begun.
    data.addEvent("Decade", dateAt(2020, 1, 1), 24h * 3650);
    data.addEvent("Week", march(5), 24h * 7);
    // An event without length counts when it lies on the start of the range.
    data.addEvent("Instant", march(11), 0s);
    data.addEvent("Tomorrow", march(12));
    data.addEvent("Elsewhere", march(11, 9), 1h, data.workCalendar());

    std::vector<std::string> titles;
    const ZvCalendarSet calendars{data.stored(store->defaultCalendarForNewEvents())};
    for (const auto& event : store->eventsMatchingPredicate({march(11), march(12) - 1.0, calendars}))
        titles.push_back(event->title());
    EXPECT_THAT(titles, ElementsAre("Decade", "Week", "Instant"));
    // An empty set of calendars matches nothing; it does not mean all calendars.
    EXPECT_THAT(store->eventsMatchingPredicate({march(1), march(30), ZvCalendarSet()}), IsEmpty());
}

TEST_F(Saving, AReminderKeepsItsComponentsAndThePlaceThatWasFilledInLater)
{
    const auto place = ZvStructuredLocation::locationWithTitle("Home");
    const auto reminder = data.addReminder("Water plants", march(12, 18), [&](ZvReminder& draft) {
        draft.setPriority(5);
        draft.setAlarms({ZvAlarm::alarmWithAbsoluteDate(march(12, 18)), ZvAlarm::alarmWithRelativeOffset(0)});
        draft.alarms()[1]->setStructuredLocation(place);
        draft.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Weekly, 2,
                                                       ZvRecurrenceEnd::recurrenceEndWithEndDate(march(30))));
    });
    // The alarm shares this object, so filling in the place after the reminder was stored counts
    // as a change of the reminder.
    place->setGeoLocation(GeoLocation{52.5, 13.4});
    EXPECT_TRUE(reminder->hasChanges());
    ASSERT_FALSE(store->saveReminderError(reminder));

    const auto stored = data.stored(reminder);
    EXPECT_EQ(stored->dueDate(), march(12, 18));
    EXPECT_EQ(stored->priority(), 5);
    // Of the two alarms, the one with a place is preferred for display over the one with a date.
    EXPECT_TRUE(stored->bestDisplayAlarm()->structuredLocation()->isEqual(place));
    EXPECT_EQ(stored->recurrenceRules().at(0)->recurrenceEnd()->endDate(), march(30));
    EXPECT_THAT(agenda(), IsEmpty());

    ASSERT_FALSE(store->removeReminderError(reminder));
    // The other object for the same reminder loses its store as well.
    EXPECT_FALSE(stored->eventStore());
}

TEST_F(Saving, AnAttachmentLearnsOfItsDownloadAndOfItsRemoval)
{
    const auto event = data.addEvent("Talk", march(11, 9));
    const auto attachment = data.addAttachment(event, "Slides.pdf");
    // The download is reported to the provider by UUID, past the event, and the attachment picks
    // it up when refreshed.
    ASSERT_FALSE(data.provider.setAttachmentLocalURL(attachment->UUID(), Url::fromFilePath("/tmp/Slides.pdf")));
    ASSERT_TRUE(attachment->refresh());
    EXPECT_TRUE(attachment->localURL());
    // A finished download is not an edit, so it leaves the event with nothing to save.
    EXPECT_FALSE(event->hasChanges());

    ASSERT_FALSE(store->removeEventSpanError(event, Span::All));
    EXPECT_FALSE(attachment->refresh());
}

} // namespace
} // namespace tallix
