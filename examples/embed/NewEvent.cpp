/*
 * Opens a system window with an event editor as its root screen and runs it until the editor
 * reports how it ended. The host is both owner of the window and delegate of the editor, so the
 * editor's callback can close the window.
 */
#include <platform/tallix/Tallix.h>
#include <platform/toolkit/views/Application.h>
#include <platform/toolkit/views/Window.h>
#include <platform/window/SystemWindow.h>
#include <vesprane/editor/ZvEventEditViewController.h>

#include <iostream>

using namespace vesprane;

struct Host : Object, ZvEventEditViewDelegate {
    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& editor,
                                                      EditorAction action) override
    {
        // The other actions close the window without printing.
        if (action == EditorAction::Saved)
            std::cout << "Saved " << editor->event()->title() << '\n';
        window.close();
    }

    SystemWindow window;
};

int main()
{
    const auto host = make<Host>();
    // A result here is an error: the program ends before an editor is made.
    if (const auto error = host->window.open("New Event")) {
        std::cerr << error->localizedDescription << '\n';
        return 1;
    }
    const auto editor = make<ZvEventEditViewController>();
    editor->setEventStore(make<ZvEventStore>());
    editor->setEditViewDelegate(host);
    Application::shared().window()->setRootViewController(editor);
    host->window.run();
}
