/*
 * Holds what the items of the calendar editor share: the store, the calendar, the styling of cells
 * and the way back to the editor. The editor is held weakly, so each call to it first checks that
 * it still exists.
 */
#include "vesprane/calendars/items/ZvCalendarEditItem.h"

#include "platform/foundation/loop/RunLoop.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ValidationAlert.h"

namespace vesprane {

void ZvCalendarEditItem::setCalendarStore(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& store)
{
    _store = store;
    // Resets only when a calendar gives way to none. The new value is already in place by then, so
    // an override of reset() sees a null calendar.
    if (std::exchange(_calendar, calendar) && !calendar)
        reset();
}

float ZvCalendarEditItem::defaultCellHeightForSubitemAtIndexForWidth(int, float)
{
    constexpr float kRowHeight = 40;
    return kRowHeight;
}

void ZvCalendarEditItem::applyStyleProviderToCell(const Ref<TableViewCell>& cell) const
{
    applyTextStyle(_styleProvider, cell);
    applyBackgroundStyle(_styleProvider, cell);
}

void ZvCalendarEditItem::notifyStartedEditing()
{
    if (const auto editor = delegate())
        editor->calendarItemStartedEditing(this);
}

Ref<NavigationController> ZvCalendarEditItem::navigationController() const
{
    const auto editor = delegate();
    return editor ? editor->owningNavigationController() : nullptr;
}

void presentCalendarSaveFailure(const Error& error)
{
    // The error is captured by value, as the caller's may be gone when the block runs.
    RunLoop::main().post(
        [error] { PresentValidationAlertWithDefaultTitle(error, localized("CANNOT_SAVE_CALENDAR", kGeneralTable)); });
}

} // namespace vesprane
