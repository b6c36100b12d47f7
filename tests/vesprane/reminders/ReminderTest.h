#pragma once

#include "platform/services/OptionalLibraries.h"
#include "platform/services/system/UsageCounters.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/reminders/ReminderPreferences.h"
#include "vesprane/reminders/ZvReminderViewController.h"

namespace vesprane {

/// Records how editing ends, whether it hears of a reminder screen or of a bare form.
class ReminderHost final : public Object, public ZvReminderViewControllerDelegate, public ZvCalendarItemEditorDelegate {
public:
    void reminderViewControllerCanceled(const Ref<ZvReminderViewController>&) override
    {
        actions.push_back(EditorAction::Cancelled);
    }
    void reminderViewControllerSaved(const Ref<ZvReminderViewController>&) override
    {
        actions.push_back(EditorAction::Saved);
    }
    void reminderViewControllerDeleted(const Ref<ZvReminderViewController>&) override
    {
        actions.push_back(EditorAction::Deleted);
    }
    void reminderViewControllerAppeared(const Ref<ZvReminderViewController>&) override { events += "appeared "; }
    void reminderViewControllerDisappeared(const Ref<ZvReminderViewController>&) override { events += "gone "; }
    void editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>&, EditorAction action) override
    {
        actions.push_back(action);
    }

    std::vector<EditorAction> actions;
    std::string events;
};

/// Edits a reminder of the user's store on the reminder screen, in a navigation controller as a host shows it.
class ReminderTest : public ScreenTest {
protected:
    using Actions = std::vector<EditorAction>;

    /// Of the date-and-time picker in American English.
    enum Wheel { kDayWheel, kHourWheel, kMinuteWheel };

    void edit(const Ref<ZvReminder>& reminder, const Ref<ZvStyleProvider>& provider = nullptr)
    {
        screen = make<ZvReminderViewController>();
        screen->setEventStore(store);
        screen->setReminder(reminder);
        screen->setStyleProvider(provider);
        screen->setDelegate(host);
        editor = screen->editor();
        navigation = make<NavigationController>(screen);
        device.show(Ref<ViewController>(navigation));
    }

    /// A form of the test's own making, without the screen around it.
    void edit(const Ref<ZvReminderEditor>& form, const Ref<ZvReminder>& reminder)
    {
        screen = nullptr;
        editor = form;
        editor->setStore(store);
        editor->setReminder(reminder);
        editor->setEditorDelegate(host);
        navigation = make<NavigationController>(editor);
        device.show(Ref<ViewController>(navigation));
    }

    Ref<ZvReminder> newReminder() const
    {
        auto reminder = ZvReminder::reminderWithEventStore(store);
        reminder->setCalendar(store->defaultCalendarForNewReminders());
        return reminder;
    }

    /// False also while the buttons are away.
    bool isDoneEnabled() const
    {
        const auto done = editor->navigationItem()->rightBarButtonItem();
        return done && done->isEnabled();
    }

    /// The height of a row of the form.
    float rowHeight(int section, int row = 0)
    {
        return editor->tableView()->rectForRowAtIndexPath({section, row}).height;
    }

    /// As another application does: deletes the reminder from another store, and waits until this one hears of it.
    void deleteElsewhere(const Ref<ZvReminder>& reminder)
    {
        ASSERT_EQ(otherStore()->removeReminderError(stored(reminder)), std::nullopt);
        waitForStoreChange();
    }

    void goBack() { finger.tap(navigation->navigationBar()->convertPointToView({20, 22}, nullptr)); }

    /// Counts what the title row counts, as the system's usage counters would.
    void installUsageCounters()
    {
        auto counts = std::make_shared<std::map<std::string, std::int64_t>>();
        _counts = counts;
        OptionalLibraries::shared().setLoader(OptionalLibrary::UsageCounters, [counts](LibraryExports& exports) {
            exports.addFunction<UsageCounterAddValueForScalarKey>(
                kUsageCounterAddValueForScalarKey,
                [counts](const std::string& key, std::int64_t value) { (*counts)[key] += value; });
            return true;
        });
    }
    std::map<std::string, std::int64_t> usageCounts() const
    {
        return _counts ? *_counts : std::map<std::string, std::int64_t>();
    }

    const Ref<ReminderHost> host = make<ReminderHost>();
    Ref<ZvReminderViewController> screen;
    Ref<ZvReminderEditor> editor;
    Ref<NavigationController> navigation;

private:
    std::shared_ptr<std::map<std::string, std::int64_t>> _counts;
};

} // namespace vesprane
