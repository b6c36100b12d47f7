/*
 * Maps stored priority numbers to the few levels that screens show, and levels back to numbers and
 * names.
 */
#include "vesprane/core/items/Priorities.h"

#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/objects/ZvReminder.h"
#include "vesprane/core/Resources.h"

namespace vesprane {
namespace {

constexpr int kNoPriority = 0;
constexpr int kHighestPriority = 1;
constexpr int kMediumPriority = 5;
constexpr int kLowestPriority = 9;

} // namespace

// 1 to 4 are high and 5 is medium. Whatever remains is low, which takes in 6 to 9 and also numbers
// outside the scale, such as -1 or 12.
PriorityLevel CalPriorityLevelForPriority(int priority)
{
    if (priority == kNoPriority)
        return PriorityLevel::None;
    if (priority == kMediumPriority)
        return PriorityLevel::Medium;
    return priority >= kHighestPriority && priority < kMediumPriority ? PriorityLevel::High : PriorityLevel::Low;
}

PriorityLevel CalPriorityLevelForReminderInList(const Ref<ZvReminder>& reminder)
{
    if (!reminder)
        return PriorityLevel::None;

    const PriorityLevel level = CalPriorityLevelForPriority(reminder->priority());
    const Ref<ZvCalendar> list = reminder->calendar();
    const Ref<ZvSource> source = list ? list->source() : nullptr;
    // In such a list 3 stays high, while 5 and 9 show as none. A reminder without a list or source
    // keeps its level.
    const bool showsOnlyHigh = source && source->sourceType() == SourceType::Groupware;
    return showsOnlyHigh && level != PriorityLevel::High ? PriorityLevel::None : level;
}

// Not an exact inverse: a stored 3 reads as high, and high gives 1.
int CalDefaultPriorityForPriorityLevel(PriorityLevel level)
{
    switch (level) {
    case PriorityLevel::Low: return kLowestPriority;
    case PriorityLevel::Medium: return kMediumPriority;
    case PriorityLevel::High: return kHighestPriority;
    default: return kNoPriority;
    }
}

std::string CalStringForPriorityLevel(PriorityLevel level)
{
    // The keys stand in the order of the enum's values, so the two must change together.
    constexpr const char* kKeys[] = {"NONE_PRIORITY", "LOW_PRIORITY", "MEDIUM_PRIORITY", "HIGH_PRIORITY"};
    const auto index = static_cast<std::size_t>(level);
    // A negative value turns into a huge index and also gives an empty text.
    return index < std::size(kKeys) ? localized(kKeys[index], kReminderEditingTable) : "";
}

} // namespace vesprane
