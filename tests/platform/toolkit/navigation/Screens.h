/*
 * Gives navigation tests screens that write their appearance hooks into one shared journal, so
 * that the order of hooks across several screens can be compared as a list of strings. The fixture
 * hands the same journal to its screens and empties it in hooks(), so a test reads only what
 * happened since it last looked. A test that wants the stack on the device calls showNavigation()
 * first.
 */
#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "support/device/DeviceTest.h"

namespace support {

using Journal = std::vector<std::string>;

/// A screen that shows "<name> body" and notes its appearance hooks in a journal.
class NotingScreen : public ViewController {
public:
    NotingScreen(const std::string& name, std::shared_ptr<Journal> journal) : _journal(std::move(journal))
    {
        ViewController::setTitle(name);
    }

    std::function<void()> onWillDisappear;
    std::function<void()> onDidAppear;

    void viewDidLoad() override
    {
        const auto label = make<Label>(Rect(20, 20, 200, 30));
        label->setText(title() + " body");
        view()->addSubview(label);
    }
    void viewWillAppear(bool) override { _note("will appear"); }
    void viewDidAppear(bool) override { _note("did appear", onDidAppear); }
    void viewWillDisappear(bool) override { _note("will disappear", onWillDisappear); }
    void viewDidDisappear(bool) override { _note("did disappear"); }
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation, double) override
    {
        _note("rotates to " + std::to_string(static_cast<int>(view()->bounds().width)));
    }

private:
    void _note(const std::string& hook, const std::function<void()>& reaction = {})
    {
        // The entry goes in before the reaction runs, so whatever the reaction sets off is noted
        // after it.
        _journal->push_back(title() + " " + hook);
        if (reaction)
            reaction();
    }

    std::shared_ptr<Journal> _journal;
};

/// A navigation controller with the screen "A" as its root, and "B" and "C" at hand.
class ScreensTest : public DeviceTest {
protected:
    Ref<NotingScreen> screen(const std::string& name) { return make<NotingScreen>(name, _journal); }
    /// What has been noted since the last call.
    Journal hooks() { return std::exchange(*_journal, {}); }
    Rect frameInWindow(const Ref<View>& view) { return view->convertRectToView(view->bounds(), nullptr); }

    void showNavigation()
    {
        device.show(Ref<ViewController>(navigation));
        // Drops what the first showing noted, so that a test starts with an empty journal.
        hooks();
    }

    // Stays ahead of the screens: members are initialised in this order, and screen() copies this
    // pointer.
    std::shared_ptr<Journal> _journal = std::make_shared<Journal>();
    Ref<NotingScreen> a = screen("A");
    Ref<NotingScreen> b = screen("B");
    Ref<NotingScreen> c = screen("C");
    Ref<NavigationController> navigation = make<NavigationController>(a);
};

} // namespace support
