/*
 * Lists the demo's screens in a table and presents the one that is picked. A selected row hands
 * the host to that screen's open function, and the show methods present a controller bare, inside
 * a navigation controller or in a popover. The host also keeps the store and the companion of the
 * current screen alive.
 */
#include "demo/DemoHost.h"

#include "demo/SampleData.h"
#include "demo/sample/SamplePlaces.h"
#include "demo/sample/SampleServer.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"
#include "vesprane/core/colors/NamedColors.h"

namespace demo {

Ref<DemoHost> DemoHost::install()
{
    // Both shared services are set before the host is made, because its constructor already opens
    // the sample store.
    AccountSyncConnection::setSharedConnection(make<SampleServer>());
    LocationProvider::setShared(make<SamplePlaces>());
    const auto host = make<DemoHost>();
    Application::shared().window()->setTintColor(CalendarAppTintColor());
    Application::shared().window()->setRootViewController(make<NavigationController>(host));
    return host;
}

DemoHost::DemoHost() : TableViewController(TableViewStyle::Grouped), _store(openSampleStore())
{
    setTitle("Vesprane");
}

DemoHost::~DemoHost()
{
    // The reference is weak, so this does nothing when no popover was shown or it has already
    // gone.
    if (const auto popover = _popover.lock())
        popover->dismissPopoverAnimated(false);
}

void DemoHost::show(const Ref<ViewController>& screen, const Ref<Object>& companion)
{
    // Only a screen that was chosen from the list slides in.
    const bool animated = tableView()->indexPathForSelectedRow().has_value();
    // The selection must be read before it is cleared here, or no screen would slide in.
    tableView()->clearSelectionAnimated(true);
    // Replaces the companion of the previous screen; a screen without one releases it.
    _companion = companion;
    presentViewControllerAnimatedCompletion(screen, animated);
}

void DemoHost::showInNavigation(const Ref<ViewController>& screen, ModalPresentationStyle style,
                                const Ref<Object>& companion)
{
    const auto navigation = make<NavigationController>(screen);
    navigation->setModalPresentationStyle(style);
    show(navigation, companion);
    // Asked only after presenting, so that a left item which the screen sets while it is being
    // presented is kept.
    if (!screen->navigationItem()->leftBarButtonItem()) {
        screen->navigationItem()->setLeftBarButtonItem(
            make<BarButtonItem>("Close", BarButtonItemStyle::Plain, weakly(this, &DemoHost::closeScreen)));
    }
}

void DemoHost::showInPopover(const Ref<ViewController>& screen, Rect rect, const Ref<View>& view, bool animated)
{
    const auto popover = make<PopoverController>(screen);
    _popover = popover;
    popover->presentPopoverFromRectInViewAnimated(rect, view, animated);
}

void DemoHost::closeScreen()
{
    // The completion does nothing but own the companion, so a delegate that is held weakly does
    // not vanish as soon as the closing begins.
    dismissViewControllerAnimatedCompletion(true, [companion = std::move(_companion)] {});
}

int DemoHost::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(allScreens().size());
}

Ref<TableViewCell> DemoHost::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(std::string(allScreens()[indexPath.row].title));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void DemoHost::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // The row is an index into `allScreens`, as it is for the row count and the titles, so the
    // order must stay the same while the table is shown.
    allScreens()[indexPath.row].open(*this);
}

} // namespace demo
