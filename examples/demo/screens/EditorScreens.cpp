/*
 * Opens the event editor, for a new or an existing event, and the time zone picker. Both editor
 * openers go through edit(), which picks full presentation on a phone and a popover at the tapped
 * row on a tablet. The editor closes itself, whereas the picker relies on a delegate that closes
 * it through the host.
 */
#include "demo/screens/EditorScreens.h"

#include "demo/Choices.h"
#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "vesprane/editor/ZvEventEditViewController.h"
#include "vesprane/editor/pages/ZvTimeZoneViewController.h"

namespace demo {

namespace {

/// An edit screen that takes itself away when editing ends, be it presented or in a popover.
class ClosingEditScreen final : public ZvEventEditViewController, public ZvEventEditViewDelegate {
public:
    ClosingEditScreen(const Ref<ZvEvent>& event, const Ref<ZvEventStore>& store)
        : ZvEventEditViewController(event, store)
    {
        // The screen is its own delegate, so the code that opens it need not wait for the result.
        setEditViewDelegate(this);
        setShowsTimeZone(offersTimeZone());
        setShowAttachments(true);
    }

    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>&, EditorAction) override
    {
        // The action is ignored: saving, deleting and cancelling all close the screen.
        if (const auto popover = popoverController())
            popover->dismissPopoverAnimated(true);
        else
            dismissViewControllerAnimatedCompletion(true);
    }
};

/// Makes the chosen zone the one in which all screens show their times.
class ViewingZoneSetter final : public Object, public ZvTimeZoneViewControllerDelegate {
public:
    explicit ViewingZoneSetter(DemoHost& host) : _host(host) {}

    void timeZoneViewControllerDidSelectTimeZone(const Ref<ZvTimeZoneViewController>&, const TimeZone& zone) override
    {
        // Applies to the shared calendar setting, not to one event. Cancelling leaves it as it
        // was.
        CalSetTimeZone(zone);
        _host.closeScreen();
    }
    void timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>&) override { _host.closeScreen(); }

private:
    DemoHost& _host;
};

void edit(DemoHost& host, const Ref<ZvEvent>& event)
{
    const auto screen = make<ClosingEditScreen>(event, host.store());
    if (!isTablet()) {
        host.show(screen);
        return;
    }

    const auto list = host.tableView();
    // Has to be read before the selection is cleared below.
    const auto tapped = list->indexPathForSelectedRow();
    // Without a selected row the default index path supplies the rectangle, and the last argument
    // of showInPopover() is then false.
    Rect origin = list->rectForRowAtIndexPath(tapped.value_or(IndexPath()));
    // Keeps the left edge and a quarter of the width, so a row 400 wide gives an anchor 100 wide.
    origin.width /= 4;
    list->clearSelectionAnimated(true);
    host.showInPopover(screen, origin, list, tapped.has_value());
}

} // namespace

void openNewEvent(DemoHost& host)
{
    // A null event means that there is no existing one to edit.
    edit(host, nullptr);
}

void openEditor(DemoHost& host)
{
    edit(host, richSampleEvent(host.store()));
}

void openTimeZone(DemoHost& host)
{
    const auto setter = make<ViewingZoneSetter>(host);
    const auto picker = make<ZvTimeZoneViewController>(TimeZoneChooserStyle::Modal);
    picker->setDelegate(setter);
    host.showInNavigation(picker, ModalPresentationStyle::FormSheet, setter);
}

} // namespace demo
