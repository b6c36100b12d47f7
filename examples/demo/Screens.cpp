/*
 * Holds the table of screens that the demo can open, each with the function that opens it. The
 * command line checks its --screen value through findScreen, so the names in the first column are
 * what a user types.
 */
#include "demo/Screens.h"

#include "demo/screens/CalendarScreens.h"
#include "demo/screens/DayScreen.h"
#include "demo/screens/DetailsScreens.h"
#include "demo/screens/EditorScreens.h"
#include "demo/screens/ImportScreen.h"
#include "demo/screens/ListScreen.h"
#include "demo/screens/LocationScreen.h"
#include "demo/screens/ReminderScreen.h"

#include <algorithm>
#include <vector>

namespace demo {

std::span<const Screen> allScreens()
{
    // Built on the first call and never changed or destroyed before the program ends, which keeps
    // the spans and Screen pointers handed out valid. Names must be unique, as the search stops at
    // the first match.
    static const std::vector<Screen> screens{
        // Days
        {"day", "Day", openDay},
        {"list", "Event List", openList},

        // Events
        {"new-event", "New Event", openNewEvent},
        {"editor", "Event Editor", openEditor},
        {"time-zone", "Time Zone", openTimeZone},
        {"details", "Event Details", openDetails},
        {"invitation", "Invitation", openInvitation},
        {"import", "Calendar File", openImport},

        // Calendars and people
        {"chooser", "Calendar Chooser", openChooser},
        {"calendar-editor", "Calendar Editor", openCalendarEditor},
        {"attendees", "Invitees", openAttendees},

        // Reminders
        {"new-reminder", "New Reminder", openNewReminder},
        {"reminder", "Reminder", openReminder},
        {"location", "Reminder Location", openLocation},
    };
    return screens;
}

const Screen* findScreen(std::string_view name)
{
    const auto screens = allScreens();
    const auto found = std::ranges::find(screens, name, &Screen::name);
    // The span is a local, but the element it refers to lives in the static table, so the pointer
    // may outlive this call.
    return found == screens.end() ? nullptr : &*found;
}

} // namespace demo
