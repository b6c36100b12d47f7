/*
 * Shows the details of an event in one of two ways: the openers put them in a navigation
 * controller of their own as a form sheet, while showDetailsOfEvent() pushes them onto an existing
 * stack. Both go through makeDetails(), which keeps their settings alike.
 */
#include "demo/screens/DetailsScreens.h"

#include "demo/Choices.h"
#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "vesprane/details/ZvEventViewController.h"

namespace demo {

namespace {

Ref<ZvEventViewController> makeDetails(const Ref<ZvEvent>& event)
{
    const auto details = make<ZvEventViewController>(event);
    details->setAllowsCalendarPreview(true);
    details->setShowsTimeZone(offersTimeZone());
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

void showDetailsOfEvent(ViewController& screen, const Ref<ZvEvent>& event)
{
    // The screen must already be in a navigation controller, because the pointer is used directly.
    screen.navigationController()->pushViewControllerAnimated(makeDetails(event), true);
}

} // namespace demo
