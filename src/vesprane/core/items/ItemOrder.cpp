/*
 * Orders events and calendars through chains of comparisons in which the first difference decides.
 * Events that tie on earlier keys are ordered by their calendars, so a change to the calendar
 * order also moves events. Titles come last in both chains.
 */
#include "vesprane/core/items/ItemOrder.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/CalendarAccountsController.h"

#include <cmath>
#include <limits>

namespace vesprane {
namespace {

// Needs only operator<: for 3 and 5 it gives 0 - 1 = -1.
template <class T>
int compare(const T& a, const T& b)
{
    return (b < a) - (a < b);
}

/// All that places a calendar before its title does.
auto placeOf(const Ref<ZvCalendar>& calendar)
{
    const Ref<ZvSource> source = calendar->source();
    // An order of -1 is treated as unset and goes last.
    const int displayOrder = calendar->displayOrder();
    return std::tuple(CalendarAccountsController::sharedInstance()->sortOrderForSource(source),
                      source ? source->sourceIdentifier() : "", calendar->isSharingInvitation(),
                      displayOrder == -1 ? std::numeric_limits<int>::max() : displayOrder);
}

} // namespace

int CompareZvEvents(const Ref<ZvEvent>& a, const Ref<ZvEvent>& b, bool compareDurations)
{
    // The arguments are swapped because false sorts before true.
    if (const int order = compare(b->isAllDay(), a->isAllDay()))
        return order;

    const int startOrder = a->compareStartDateWithEvent(b);
    // All-day events hold a differing start back: the calendar goes first, then the duration, and
    // the start counts only when durations are compared.
    if (startOrder != 0 && !a->isAllDay())
        return startOrder;
    if (const int order = CompareZvCalendars(a->calendar(), b->calendar()))
        return order;

    if (compareDurations) {
        // Swapped so that the longer comes first; fractions of a second are ignored.
        if (const int order = compare(std::trunc(b->duration()), std::trunc(a->duration())))
            return order;
        if (startOrder != 0)
            return startOrder;
    }
    return localizedCaseAndDiacriticInsensitiveCompare(a->title(), b->title());
}

int CompareZvCalendars(const Ref<ZvCalendar>& a, const Ref<ZvCalendar>& b)
{
    if (a == b)
        return 0;
    // Null goes before a calendar; two nulls were equal above.
    if (!a || !b)
        return compare(static_cast<bool>(a), static_cast<bool>(b));
    if (const int order = compare(placeOf(a), placeOf(b)))
        return order;

    const auto titleOfA = a->title();
    const auto titleOfB = b->title();
    // A calendar without a title goes after one that has it.
    return titleOfA && titleOfB ? localizedCompare(*titleOfA, *titleOfB) : compare(!titleOfA, !titleOfB);
}

} // namespace vesprane
