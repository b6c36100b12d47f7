#include "vesprane/core/ScreenTint.h"

#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/colors/NamedColors.h"

namespace vesprane {

void applyCalendarTint(ViewController& screen)
{
    screen.view()->setTintColor(CalendarAppTintColor());
    if (const auto navigation = screen.navigationController())
        navigation->view()->setTintColor(CalendarAppTintColor());
}

} // namespace vesprane
