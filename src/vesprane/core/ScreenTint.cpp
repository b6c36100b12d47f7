#include "vesprane/core/ScreenTint.h"

#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/colors/NamedColors.h"

namespace vesprane {

void applyCalendarTint(ViewController& screen)
{
    screen.view()->setTintColor(CalendarAppTintColor());
    tintBarsWhileShown(screen);
}

void tintBarsWhileShown(ViewController& screen)
{
    const auto navigation = screen.navigationController();
    if (!navigation)
        return;
    // The navigation controller tints its bars by the screen that it holds, which may be a container of this one.
    Ref<ViewController> page(&screen);
    while (page->parentViewController() && page->parentViewController() != navigation)
        page = page->parentViewController();
    page->setBarTintColor(CalendarAppTintColor());
}

} // namespace vesprane
