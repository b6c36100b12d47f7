#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/tallix/storage/Database.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "support/screens/ScreenTest.h"

namespace vesprane {

/// The base of the tests of the chooser and the calendar editor, on a screen that is tall enough for all their rows.
class CalendarsTest : public ScreenTest {
protected:
    CalendarsTest() { device.application().setScreenSize({320, 1100}); }

    void showInNavigation(const Ref<ViewController>& screen)
    {
        navigation = make<NavigationController>(screen);
        device.show(Ref<ViewController>(navigation));
    }

    Ref<TableViewCell> row(std::string_view text) { return device.viewWithText(text)->enclosing<TableViewCell>(); }
    Ref<Switch> switchOf(std::string_view text) { return as<Switch>(row(text)->accessoryView()); }

    /// Makes the database fail every change of a calendar, or work again.
    static void setStorageBroken(bool broken)
    {
        Database database(ZvEventStore::defaultPath());
        for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
            const char* const script = broken ? "CREATE TRIGGER no_%1$@ BEFORE %1$@ ON calendars BEGIN "
                                                "SELECT RAISE(ABORT, 'broken'); END"
                                              : "DROP TRIGGER no_%1$@";
            database.executeScript(format(script, change).c_str());
        }
    }

    /// What another application finds under that title, or null.
    Ref<ZvCalendar> storedCalendar(const std::string& title)
    {
        for (const auto& calendar : otherStore()->calendarsForEntityType(EntityType::Event)) {
            if (calendar->title() == title)
                return calendar;
        }
        return nullptr;
    }

    Ref<NavigationController> navigation;
};

} // namespace vesprane
