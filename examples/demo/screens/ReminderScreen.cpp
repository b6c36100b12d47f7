#include "demo/screens/ReminderScreen.h"

#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "platform/tallix/Tallix.h"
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

void edit(DemoHost& host, const Ref<ZvReminder>& reminder)
{
    const auto closer = make<ReminderCloser>(host);
    const auto screen = make<ZvReminderViewController>();
    screen->setEventStore(host.store());
    screen->setReminder(reminder);
    screen->setDelegate(closer);
    host.showInNavigation(screen, ModalPresentationStyle::FormSheet, closer);
}

} // namespace

void openNewReminder(DemoHost& host)
{
    // The screen edits the reminder that it is given; a host makes a new one, which is stored only when it is saved.
    const auto reminder = ZvReminder::reminderWithEventStore(host.store());
    reminder->setCalendar(host.store()->defaultCalendarForNewReminders());
    edit(host, reminder);
}

void openReminder(DemoHost& host)
{
    edit(host, sampleReminder(host.store()));
}

} // namespace demo
