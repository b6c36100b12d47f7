#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"
#include "vesprane/core/Resources.h"

// The pieces that the summary's sentences are made of. None is ever absent.
namespace vesprane {

template <class... Arguments>
std::string summaryText(std::string_view key, const Arguments&... arguments)
{
    return localized(key, kNaturalLanguageTable, arguments...);
}

/// 1, 2 or 3.
int randomVariant();

bool hasStarted(const Ref<ZvEvent>& event);

/// The start as seen from now: "starts in 5 minutes", "At 3 PM". With explicit times, one that has passed is told by
/// the clock rather than in minutes.
std::string timeStringForEventForBeginningOfSentenceUseExplicitTimesFollowingComma(const Ref<ZvEvent>& event,
                                                                                   bool forBeginningOfSentence,
                                                                                   bool useExplicitTimes,
                                                                                   bool followingComma);

/// "3 PM"
std::string startTimePhrase(const Ref<ZvEvent>& event);

/// " in Atrium", with the space that joins it to its sentence; empty for an event without a place.
std::string locationStringForEvent(const Ref<ZvEvent>& event);

std::string titlePhrase(const Ref<ZvEvent>& event);
std::string namePhrase(const Ref<ZvParticipant>& person);
std::string numberPhrase(long number);

} // namespace vesprane
