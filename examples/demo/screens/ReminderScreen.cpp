#include "demo/screens/ReminderScreen.h"

#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "vesprane/reminders/ZvReminderViewController.h"

namespace demo {

namespace {

/// Takes the reminder screen away however editing ends.
class ReminderCloser final : public Object, public ZvReminderViewControllerDelegate {
public:
    explicit ReminderCloser(DemoHost& host) : _host(host) {}

    void reminderViewControllerCanceled(const Ref<ZvReminderViewController>&) override { _host.closeScreen(); }
    void reminderViewControllerSaved(const Ref<ZvReminderViewController>&) override { _host.closeScreen(); }
    void reminderViewControllerDeleted(const Ref<ZvReminderViewController>&) override { _host.closeScreen(); }

private:
    DemoHost& _host;
};

} // namespace

void openReminder(DemoHost& host)
{
    const auto closer = make<ReminderCloser>(host);
    const auto screen = make<ZvReminderViewController>();
    screen->setEventStore(host.store());
    screen->setReminder(sampleReminder(host.store()));
    screen->setDelegate(closer);
    host.showInNavigation(screen, ModalPresentationStyle::FormSheet, closer);
}

} // namespace demo
