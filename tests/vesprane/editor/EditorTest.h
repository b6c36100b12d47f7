/*
 * Opens the event editor over a host on a simulated device and drives it by touch, as a user
 * would. The fixture presents the screen with itself holding a weak reference, and the host, as
 * delegate, records the reported action and dismisses the screen without animation. A test can
 * therefore read the outcome from the host's list and see from an empty screen() that the editor
 * is gone. The helpers that work on the form need edit() to have run first.
 */
#pragma once

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/SearchBar.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/editor/ZvEventEditViewController.h"

namespace vesprane {

/// Takes the screen away at once when it ends, which is the hardest that a host can be on it.
class EditHost final : public ViewController, public ZvEventEditViewDelegate {
public:
    std::vector<EditorAction> actions;
    // Null unless a test sets it, and handed to the editor just as it is.
    Ref<ZvCalendar> defaultCalendar;

    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& screen,
                                                      EditorAction action) override
    {
        actions.push_back(action);
        if (const auto popover = screen->popoverController())
            popover->dismissPopoverAnimated(false);
        else
            dismissViewControllerAnimatedCompletion(false);
    }
    Ref<ZvCalendar> eventEditViewControllerDefaultCalendarForNewEvents(const Ref<ZvEventEditViewController>&) override
    {
        return defaultCalendar;
    }
};

class EditorTest : public ScreenTest {
protected:
    /// Of the date-and-time picker in American English.
    enum Wheel { kDayWheel, kHourWheel, kMinuteWheel };
    using Actions = std::vector<EditorAction>;

    // One host serves the whole test, so its actions add up over several calls of edit() unless
    // the test empties the list.
    const Ref<EditHost> host = make<EditHost>();

    /// Only the presentation keeps the screen alive.
    void edit(const Ref<ZvEvent>& event = nullptr, bool inPopover = false)
    {
        device.show(Ref<ViewController>(host));
        const auto made = make<ZvEventEditViewController>(event, store);
        made->setEditViewDelegate(host);
        made->setShowsTimeZone(true);
        made->setShowAttachments(true);
        if (inPopover)
            make<PopoverController>(made)->presentPopoverFromRectInViewAnimated({20, 300, 40, 40}, host->view(), false);
        else
            host->presentViewControllerAnimatedCompletion(made, false);
        // The local reference ends with this method, which leaves the presentation as the owner.
        _screen = made;
        device.settle();
    }

    // Null once the host has dismissed the editor, so a test has to call edit() again before it
    // uses the form helpers.
    Ref<ZvEventEditViewController> screen() const { return _screen.lock(); }
    bool isDoneEnabled() const { return screen()->editor()->navigationItem()->rightBarButtonItem()->isEnabled(); }

    /// Scrolls the form until a row with that text is in its middle; false when it has none.
    bool reveal(std::string_view text)
    {
        const auto table = screen()->editor()->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                table->scrollToRowAtIndexPathAtScrollPositionAnimated({section, row}, TableViewScrollPosition::Middle,
                                                                      false);
                const auto view = device.viewWithText(text);
                // The same text may also stand in a title or in another row, so a match counts
                // only inside the cell just scrolled to.
                if (view && view->isDescendantOfView(table->cellForRowAtIndexPath({section, row})))
                    return true;
            }
        }
        return false;
    }

    // The assertion returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void tapRow(std::string_view text)
    {
        ASSERT_TRUE(reveal(text)) << text;
        finger.tap(text);
    }

    void choose(std::string_view row, std::string_view choice)
    {
        tapRow(row);
        finger.tap(choice);
    }

    // Taps by place, not by text: the point lies at the bar's leading end and is converted to
    // window coordinates for the finger.
    void goBack() { finger.tap(screen()->navigationBar()->convertPointToView({20, 22}, nullptr)); }

    void flipAllDay()
    {
        ASSERT_TRUE(reveal("All-day"));
        finger.tap(device.viewOfClass<Switch>());
    }

    void chooseCity(std::string_view search, std::string_view city)
    {
        tapRow("Time Zone");
        // Selecting everything first makes the typed text replace whatever the search field
        // already holds.
        finger.tap(device.viewOfClass<SearchBar>()).pressKey(Key::SelectAll).type(search).tap(city);
    }

private:
    Weak<ZvEventEditViewController> _screen;
};

} // namespace vesprane
