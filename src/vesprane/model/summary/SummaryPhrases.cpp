#include "vesprane/model/summary/SummaryPhrases.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/text/DataDetector.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>
#include <cmath>

namespace vesprane {
namespace {

/// Negative once the event has started; its first two minutes still count as now.
long minutesUntil(const Ref<ZvEvent>& event)
{
    const double minutes = (event->startDate() - CalNowDate()) / kSecondsPerMinute;
    if (minutes > 0)
        return std::lround(std::ceil(minutes));
    return minutes <= -2 ? std::lround(std::floor(minutes)) : 0;
}

/// Some languages have other words for one o'clock.
bool startsAtOneOClock(const Ref<ZvEvent>& event)
{
    constexpr int kOneInTheAfternoon = 13;
    const int hour = event->startDateGr().hour;
    if (hour != kOneInTheAfternoon)
        return hour == 1;
    const std::string time = startTimePhrase(event);
    const HourDesignators designators = CalGetHourDesignators();
    return containsText(time, designators.am) || containsText(time, designators.pm);
}

} // namespace

int randomVariant()
{
    constexpr int kVariantCount = 3;
    return 1 + static_cast<int>(Environment::current().randomBelow(kVariantCount));
}

bool hasStarted(const Ref<ZvEvent>& event)
{
    return event->startDate() <= CalNowDate();
}

std::string timeStringForEventForBeginningOfSentenceUseExplicitTimesFollowingComma(const Ref<ZvEvent>& event,
                                                                                   bool forBeginningOfSentence,
                                                                                   bool useExplicitTimes,
                                                                                   bool followingComma)
{
    constexpr long kMinutesPerHour = 60;
    const long minutes = minutesUntil(event);
    const bool begins = forBeginningOfSentence;
    const bool singular = startsAtOneOClock(event);

    if (minutes >= kMinutesPerHour) {
        const std::string key = begins ? "TIME_OF_NEXT_EVENT_BEGINNING_OF_SENTENCE" : "TIME_OF_NEXT_EVENT";
        return summaryText(singular ? key + "_SINGULAR" : key, startTimePhrase(event));
    }
    if (minutes > 1) {
        return summaryText(begins ? "MINUTES_TO_NEXT_EVENT_BEGINNING_OF_SENTENCE" : "MINUTES_TO_NEXT_EVENT",
                           numberPhrase(minutes));
    }
    if (minutes == 1)
        return summaryText(begins ? "ONE_MINUTE_TO_NEXT_EVENT_BEGINNING_OF_SENTENCE" : "ONE_MINUTE_TO_NEXT_EVENT");
    if (minutes == 0)
        return summaryText(begins ? "EVENT_IS_NOW_BEGINNING_OF_SENTENCE" : "EVENT_IS_NOW");

    if (begins)
        return summaryText("TIME_OF_EVENT_THAT_HAS_STARTED_ALREADY_BEGINNING_OF_SENTENCE", startTimePhrase(event));
    if (useExplicitTimes) {
        return summaryText(singular ? "TIME_OF_EVENT_THAT_HAS_STARTED_ALREADY_SINGULAR"
                                    : "TIME_OF_EVENT_THAT_HAS_STARTED_ALREADY",
                           startTimePhrase(event));
    }
    return summaryText(followingComma ? "MINUTES_AFTER_EVENT_FOLLOWING_COMMA" : "MINUTES_AFTER_EVENT",
                       numberPhrase(-minutes));
}

std::string startTimePhrase(const Ref<ZvEvent>& event)
{
    return CalStringForTimeWithTZIfDivergent(event->startDate(), false);
}

std::string locationStringForEvent(const Ref<ZvEvent>& event)
{
    const auto attendees = event->attendees();
    const auto room = std::ranges::find(attendees, ParticipantType::Room, &ZvParticipant::participantType);
    if (room != attendees.end() && !isAbsentOrEmpty((*room)->name()))
        return summaryText("ROOM_LOCATION", (*room)->name());

    const std::string location = event->location();
    if (location.empty())
        return {};
    const bool hasAddress = !DataDetector(DetectedDataType::Address).matchesInString(location).empty();
    return summaryText(hasAddress ? "POI_LOCATION" : "GENERAL_LOCATION", location);
}

std::string titlePhrase(const Ref<ZvEvent>& event)
{
    return event->title().empty() ? localized("UNTITLED_EVENT", kGeneralTable) : event->title();
}

std::string namePhrase(const Ref<ZvParticipant>& person)
{
    const auto name = displayName(person);
    return isAbsentOrEmpty(name) ? localized("UNKNOWN_IDENTITY", kGeneralTable) : *name;
}

std::string numberPhrase(long number)
{
    // The day's counts are small, and their strings are kept until the locale changes.
    return CalLocalizedStringForInteger(number);
}

} // namespace vesprane
