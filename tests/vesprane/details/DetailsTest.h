#pragma once

#include "platform/toolkit/navigation/NavigationController.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/details/ZvEventViewController.h"

namespace vesprane {

/// Records how the details end.
class DetailsHost final : public Object, public ZvEventViewDelegatePrivate {
public:
    void eventViewControllerDidCompleteWithAction(const Ref<ZvEventViewController>&, EventViewAction action) override
    {
        actions.push_back(action);
    }
    void eventViewControllerWillBeginEditingEvent(const Ref<ZvEventViewController>&) override { editing += "begin "; }
    void eventViewControllerWillFinishEditingEventDeleted(const Ref<ZvEventViewController>&, bool deleted) override
    {
        editing += deleted ? "deleted " : "finish ";
    }

    std::vector<EventViewAction> actions;
    std::string editing;
};

/// Shows the details of an event as the root of a navigation controller.
class DetailsTest : public ScreenTest {
protected:
    void open(const Ref<ZvEvent>& event, const std::function<void(ZvEventViewController&)>& configure = {})
    {
        details = make<ZvEventViewController>(event);
        details->setDelegate(host);
        if (configure)
            configure(*details);
        navigation = make<NavigationController>(details);
        device.show(Ref<ViewController>(navigation));
    }

    /// As another application does.
    void changeElsewhere(const Ref<ZvEvent>& event, const EventChange& change, Span span = Span::All)
    {
        const auto theirs = stored(event);
        change(*theirs);
        ASSERT_EQ(ZvAccountProvider(otherStore()).deliverEvent(theirs, span), std::nullopt);
        waitForStoreChange();
    }

    /// From now on the store refuses to change the calendar's events. Screens hear of it on the next turn.
    void makeReadOnly(const Ref<ZvCalendar>& calendar)
    {
        ASSERT_EQ(provider.updateCalendar(calendar, [](CalendarRecord& record) { record.isReadOnly = true; }),
                  std::nullopt);
    }

    void scrollToEnd()
    {
        details->tableView()->setContentOffset(details->tableView()->maximumContentOffset());
        device.settle();
    }

    Ref<DetailsHost> host = make<DetailsHost>();
    Ref<ZvEventViewController> details;
    Ref<NavigationController> navigation;
};

} // namespace vesprane
