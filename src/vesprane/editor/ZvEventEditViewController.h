#pragma once

#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/editor/ZvEventEditor.h"

namespace vesprane {

class ZvEventEditViewController;

/// Posted when editing ends, with the event as sender and a `Ref<ZvEventEditViewController>` under the key below.
inline constexpr const char* ZvEventEditViewControllerDidCancelNotification =
    "ZvEventEditViewControllerDidCancelNotification";
inline constexpr const char* ZvEventEditViewControllerDidSaveNotification =
    "ZvEventEditViewControllerDidSaveNotification";
inline constexpr const char* ZvEventEditViewControllerDidDeleteNotification =
    "ZvEventEditViewControllerDidDeleteNotification";
inline constexpr const char* ZvEventEditViewControllerKey = "ZvEventEditViewController";

/// The host of an event edit screen.
class ZvEventEditViewDelegate {
public:
    /// The screen does not dismiss itself: the host does so here.
    virtual void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& controller,
                                                              EditorAction action) = 0;
    /// Null leaves the choice to the store.
    virtual Ref<ZvCalendar> eventEditViewControllerDefaultCalendarForNewEvents(const Ref<ZvEventEditViewController>&)
    {
        return nullptr;
    }

protected:
    ~ZvEventEditViewDelegate() = default;
};

/// The screen that adds or edits an event. Give it a store, and an event unless it is to make one, and present it.
class ZvEventEditViewController : public NavigationController, public ZvCalendarItemEditorDelegate {
public:
    explicit ZvEventEditViewController(const Ref<ZvEvent>& event = nullptr, const Ref<ZvEventStore>& store = nullptr);

    /// Gives an event the present hour.
    static void setDefaultDatesForEvent(const Ref<ZvEvent>& event);

    /// Both setters throw `std::invalid_argument`, and change nothing, for an event of another store.
    const Ref<ZvEvent>& event() const { return _event; }
    void setEvent(const Ref<ZvEvent>& event);
    const Ref<ZvEventStore>& eventStore() const { return _eventStore; }
    void setEventStore(const Ref<ZvEventStore>& store);

    Ref<ZvEventEditViewDelegate> editViewDelegate() const { return _editViewDelegate.lock(); }
    void setEditViewDelegate(Weak<ZvEventEditViewDelegate> delegate) { _editViewDelegate = std::move(delegate); }
    const Ref<ZvEventEditor>& editor() const { return _editor; }
    /// Makes another editor the root page, for the same event and store.
    void setEditor(const Ref<ZvEventEditor>& editor);

    // The editor's options

    bool showsTimeZone() const { return _editor->showsTimeZone(); }
    void setShowsTimeZone(bool shows) { _editor->setShowsTimeZone(shows); }
    bool scrollToNotes() const { return _editor->scrollToNotes(); }
    void setScrollToNotes(bool scrolls) { _editor->setScrollToNotes(scrolls); }
    bool showAttachments() const { return _editor->showAttachments(); }
    void setShowAttachments(bool shows) { _editor->setShowAttachments(shows); }
    bool canHideDoneAndCancelButtons() const { return _editor->canHideDoneAndCancelButtons(); }
    void setCanHideDoneAndCancelButtons(bool canHide) { _editor->setCanHideDoneAndCancelButtons(canHide); }
    std::optional<Color> editorBackgroundColor() const { return _editor->backgroundColor(); }
    void setEditorBackgroundColor(const std::optional<Color>& color) { _editor->setBackgroundColor(color); }
    float editorNavBarLeftContentInset() const { return _editor->navBarLeftContentInset(); }
    void setEditorNavBarLeftContentInset(float inset) { _editor->setNavBarLeftContentInset(inset); }
    float editorNavBarRightContentInset() const { return _editor->navBarRightContentInset(); }
    void setEditorNavBarRightContentInset(float inset) { _editor->setNavBarRightContentInset(inset); }
    /// How the screens that this one presents come in, whatever is asked for.
    ModalTransition transitionForModalViewPresentation() const { return _modalTransition; }
    void setTransitionForModalViewPresentation(ModalTransition transition) { _modalTransition = transition; }

    // Ending the editing from outside

    bool saveWithSpanAnimated(Span span, bool animated) { return _editor->saveWithSpanAnimated(span, animated); }
    void completeAndSave() { _editor->completeAndSave(); }
    bool willPresentDialogOnSave() const { return _editor->willPresentDialogOnSave(); }
    void handleTapOutside() { _editor->handleTapOutside(); }
    /// Undoes the edits and tells nobody.
    void cancelEditing() { _editor->cancelEditingWithDelegateNotification(false); }
    /// For a host that has moved the event while this screen is open.
    void refreshStartAndEndDates() { _editor->refreshStartAndEndDates(); }

    void viewDidLoad() override;
    void presentViewControllerWithTransitionCompletion(const Ref<ViewController>& controller,
                                                       ModalTransition transition, Completion completion = {}) override;
    bool shouldAutorotate() override { return _editor->shouldAutorotate(); }
    /// That of the form, whichever page is open, so that a popover keeps its size.
    Size preferredContentSize() override;

    void editorPrepareCalendarItemForEdit(const Ref<ZvCalendarItemEditor>& editor,
                                          const Ref<ZvCalendarItem>& item) override;
    void editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>& editor, EditorAction action) override;
    void editorDidChangeHeightAnimated(const Ref<ZvCalendarItemEditor>& editor, bool animated) override;

private:
    void _storeChanged();

    Ref<ZvEventEditor> _editor;
    Ref<ZvEvent> _event;
    /// Only for an event that was stored when it was given.
    std::optional<std::string> _eventIdentifier;
    Ref<ZvEventStore> _eventStore;
    Weak<ZvEventEditViewDelegate> _editViewDelegate;
    ModalTransition _modalTransition = ModalTransition::SlideUp;
    Subscription _storeObservation;
};

} // namespace vesprane
