/*
 * Builds the texts shown for calendars, sources, availability, event times and attachments. A
 * calendar's title passes through a chain of special cases before the stored title is used, with a
 * placeholder when nothing is left. Titles of sources come from the shared accounts controller.
 * Event details choose their layout by whether the event stays within one day and whether it is
 * all-day.
 */
#include "vesprane/core/items/DisplayStrings.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/TimeStrings.h"

#include <algorithm>

namespace vesprane {
namespace {

// The type is tested first, so the controller is asked only about CalDAV sources.
bool isCloudAccount(const Ref<ZvSource>& source)
{
    return source->sourceType() == SourceType::CalDAV &&
           CalendarAccountsController::sharedInstance()->accountTypeTitleForSourceWithExternalId(
               source->externalID()) == "Skyfold";
}

// The first match wins, and the kind of source or calendar goes before the stored title. An empty
// result is left for the caller to replace.
std::string titleInSource(const Ref<ZvCalendar>& calendar, const Ref<ZvSource>& source)
{
    if (source->sourceType() == SourceType::Birthdays || calendar->isFacebookBirthdayCalendar())
        return localized("BIRTHDAY_CALENDAR", kGeneralTable);
    if (source->constraints().isFacebook)
        return localized("FACEBOOK_CALENDAR_NAME", kTallixStringTable);

    std::string title = calendar->title().value_or("");
    // This title is translated in whatever source it is found. The two below also need a cloud
    // account, so a local calendar named Work keeps its title.
    if (title == "Reminders")
        return localized("REMINDERS_CALENDAR", kGeneralTable);
    if ((title == "Work" || title == "Home") && isCloudAccount(source))
        return localized(title == "Work" ? "SKYFOLD_WORK_CALENDAR" : "SKYFOLD_HOME_CALENDAR", kGeneralTable);
    return title;
}

std::string dayLine(const char* key, Date date)
{
    return localized(key, kGeneralTable, CalStringForDateAndDayOfWeek(date, true));
}

// The time is the first argument and the day the second; the formats depend on that order.
std::string timeAndDayLine(const char* key, Date date)
{
    return localized(key, kGeneralTable, CalStringForTimeWithTZIfDivergent(date, false),
                     CalStringForDateAndDayOfWeek(date, true));
}

} // namespace

std::string CalDisplayedTitleForCalendar(const Ref<ZvCalendar>& calendar)
{
    if (!calendar)
        return {};
    const Ref<ZvSource> source = calendar->source();
    // Without a source the stored title is used as it is, even one that would otherwise be
    // translated.
    const std::string title = source ? titleInSource(calendar, source) : calendar->title().value_or("");
    return title.empty() ? localized("UNTITLED_CALENDAR", kGeneralTable) : title;
}

std::string CalDisplayedTitleForSource(const Ref<ZvSource>& source, bool forBeginningOfSentence)
{
    return CalendarAccountsController::sharedInstance()->titleForSourceForBeginningOfSentence(source,
                                                                                              forBeginningOfSentence);
}

std::string CalDisplayedStoreTypeTitleForSource(const Ref<ZvSource>& source)
{
    return CalendarAccountsController::sharedInstance()->accountTypeTitleForSource(source);
}

std::string CalDisplayStringForAvailability(Availability availability)
{
    switch (availability) {
    case Availability::Free: return localized("FREE", kGeneralTable);
    case Availability::Tentative: return localized("TENTATIVE", kGeneralTable);
    case Availability::Unavailable: return localized("OUT_OF_OFFICE", kGeneralTable);
    // Busy also stands for values without a case of their own.
    default: return localized("BUSY", kGeneralTable);
    }
}

EventDetailStrings CalDetailStringsForCalendarEvent(const Ref<ZvEvent>& event)
{
    if (!event)
        return {};

    const Date start = event->startDate();
    const Date end = event->endDate();
    // Only the days are compared, so an event from 23:00 to 01:00 gets a start line and an end
    // line though it lasts two hours.
    if (CalGregorianDateGetGregorianDateForDay(event->startDateGr()) ==
        CalGregorianDateGetGregorianDateForDay(event->endDateGr())) {
        return {CalLongDayStringForDate(start),
                event->isAllDay() ? localized("DETAIL_ALL_DAY", kGeneralTable) : CalDurationStringForDates(start, end)};
    }
    if (event->isAllDay())
        return {dayLine("DETAIL_MULTIPLE_ALL_DAY_START_FORMAT", start),
                dayLine("DETAIL_MULTIPLE_ALL_DAY_END_FORMAT", end)};
    return {timeAndDayLine("DETAIL_MULTIPLE_DAYS_START_FORMAT", start),
            timeAndDayLine("DETAIL_MULTIPLE_DAYS_END_FORMAT", end)};
}

std::vector<std::string> sortedZvAttachmentsDisplayStrings(const Ref<ZvEvent>& event)
{
    std::vector<Ref<ZvAttachment>> attachments = event ? event->attachments() : std::vector<Ref<ZvAttachment>>();
    // Sorting before the placeholder is put in places unnamed attachments by their file names, not
    // by translated text. The stable sort keeps the event's order among equals.
    std::ranges::stable_sort(attachments, [](const auto& a, const auto& b) { return a->compareFileNames(b) < 0; });

    std::vector<std::string> names;
    for (const Ref<ZvAttachment>& attachment : attachments) {
        const std::string name = attachment->fileName();
        names.push_back(name.empty() ? localized("UNTITLED_ATTACHMENT", kGeneralTable) : name);
    }
    return names;
}

} // namespace vesprane
