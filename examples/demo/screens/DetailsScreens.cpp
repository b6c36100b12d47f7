#include "demo/screens/DetailsScreens.h"

#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "platform/foundation/Environment.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "vesprane/details/ZvEventViewController.h"

namespace demo {

namespace {

Ref<ZvEventViewController> makeDetails(const Ref<ZvEvent>& event)
{
    const auto details = make<ZvEventViewController>(event);
    details->setAllowsCalendarPreview(true);
    return details;
}

/// Without a delegate the details dismiss themselves.
void presentDetails(DemoHost& host, const Ref<ZvEvent>& event)
{
    const auto navigation = make<NavigationController>(makeDetails(event));
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    host.show(navigation);
}

} // namespace

void openDetails(DemoHost& host)
{
    presentDetails(host, richSampleEvent(host.store()));
}

void openInvitation(DemoHost& host)
{
    presentDetails(host, unansweredSampleInvitation(host.store()));
}

void showDetailsOfEvent(ViewController& screen, const Ref<ZvEvent>& event, const Ref<View>& origin)
{
    const auto details = makeDetails(event);
    const auto stack = screen.navigationController();
    if (isTablet() && origin && origin->window()) {
        details->setHideNavigationBar(true);
        make<PopoverController>(make<NavigationController>(details))
            ->presentPopoverFromRectInViewAnimated(origin->convertRectToView(origin->bounds(), screen.view()),
                                                   screen.view(), true);
    } else if (stack) {
        stack->pushViewControllerAnimated(details, true);
    } else {
        screen.presentViewControllerAnimatedCompletion(make<NavigationController>(details), true);
    }
}

} // namespace demo
