#pragma once

#include "demo/Screens.h"
#include "platform/toolkit/tables/TableViewController.h"

namespace tallix {
class ZvEventStore;
}

namespace demo {

/// The demo's first screen: the list of all the others, which it presents over itself.
class DemoHost final : public TableViewController {
public:
    /// Puts a new host, with the sample data, into the application's window.
    static Ref<DemoHost> install();

    DemoHost();
    /// A popover keeps itself in the window; it goes with the host that showed it.
    ~DemoHost() override;

    const Ref<ZvEventStore>& store() const { return _store; }

    /// Presents a screen as it is: over the whole phone, or on a tablet as its presentation style says.
    /// `companion` is kept until the screen closes; it is the place for the screen's delegate, which is held weakly.
    void show(const Ref<ViewController>& screen, const Ref<Object>& companion = nullptr);
    /// The same for a screen that needs a navigation bar. Without a left item of its own it gets one that closes it.
    void showInNavigation(const Ref<ViewController>& screen, ModalPresentationStyle style,
                          const Ref<Object>& companion = nullptr);
    /// The same in a popover that points at a rectangle of a view, on a tablet.
    void showInPopover(const Ref<ViewController>& screen, Rect rect, const Ref<View>& view, bool animated);
    /// Goes back to the list.
    void closeScreen();

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    Ref<ZvEventStore> _store;
    Ref<Object> _companion;
    Weak<PopoverController> _popover;
};

} // namespace demo
