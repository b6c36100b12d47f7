#pragma once

#include "platform/services/system/VoiceAssistant.h"
#include "vesprane/core/cells/ZvPickerTableView.h"
#include "vesprane/reminders/ZvReminderEditor.h"

namespace vesprane {

class ZvReminderViewController;

/// Posted by a reminder screen, as its sender, whenever one of its rows changes the reminder.
inline constexpr const char* ZvReminderEditorChangedNotification = "ZvReminderEditorChangedNotification";

/// The host of a reminder screen. It must answer the three ends of editing; the rest may go unanswered.
class ZvReminderViewControllerDelegate {
public:
    virtual void reminderViewControllerCanceled(const Ref<ZvReminderViewController>& controller) = 0;
    virtual void reminderViewControllerSaved(const Ref<ZvReminderViewController>& controller) = 0;
    /// Also when the reminder has been deleted elsewhere.
    virtual void reminderViewControllerDeleted(const Ref<ZvReminderViewController>& controller) = 0;
    virtual void reminderViewControllerAppeared(const Ref<ZvReminderViewController>&) {}
    virtual void reminderViewControllerDisappeared(const Ref<ZvReminderViewController>&) {}
    /// Null for the screen's own view.
    virtual Ref<View> viewForActionSheet() { return nullptr; }
    virtual void viewSizeChangedAnimated(bool /*animated*/) {}

protected:
    ~ZvReminderViewControllerDelegate() = default;
};

/// The screen that shows and edits one reminder: its form over a date picker that the date rows share. A host puts
/// it in a navigation controller, whose bar then shows the form's title and its Done and Cancel buttons.
class ZvReminderViewController final : public ViewController,
                                       public ZvCalendarItemEditorDelegate,
                                       public ZvReminderEditorDelegate,
                                       public ZvPickerTableViewDelegate,
                                       public AssistantContextProvider {
public:
    ZvReminderViewController();
    ~ZvReminderViewController() override;

    Ref<ZvReminder> reminder() const { return _editor->reminder(); }
    void setReminder(const Ref<ZvReminder>& reminder) { _editor->setReminder(reminder); }
    const Ref<ZvEventStore>& eventStore() const { return _editor->store(); }
    void setEventStore(const Ref<ZvEventStore>& store);
    const Ref<ZvStyleProvider>& styleProvider() const { return _editor->styleProvider(); }
    void setStyleProvider(const Ref<ZvStyleProvider>& provider) { _editor->setStyleProvider(provider); }
    const Ref<ZvReminderEditor>& editor() const { return _editor; }
    void setEditor(const Ref<ZvReminderEditor>& editor) { _editor = editor; }
    Ref<ZvReminderViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvReminderViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

    /// Saves whatever is being edited, without a question, also while Done waits for the user's first change. False,
    /// with the edits kept and nobody told, while a row holds what cannot be kept, such as a place without a position.
    bool saveReminderAnimated(bool animated) { return _editor->saveWithSpanAnimated(Span::ThisOccurrence, animated); }

    Ref<NavigationItem> navigationItem() override { return _editor->navigationItem(); }
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    /// Tall enough for the date picker while it shows.
    Size preferredContentSize() override;

    void editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>& editor, EditorAction action) override;
    void editorDidChangeHeightAnimated(const Ref<ZvCalendarItemEditor>&, bool animated) override
    {
        viewSizeChangedAnimated(animated);
    }

    Ref<View> viewForActionSheet() override;
    /// In a popover, grows to the preferred size; then tells the delegate.
    void viewSizeChangedAnimated(bool animated) override;
    void willBeginDatePickingWithDateTargetActionAnimatedMinimumTableHeight(Date date,
                                                                            const Ref<ZvCalendarItemEditItem>& target,
                                                                            const DatePickingAction& action,
                                                                            bool animated,
                                                                            float minimumTableHeight) override;
    void didEndDatePickingWithTargetAnimated(const Ref<ZvCalendarItemEditItem>& target, bool animated) override;
    void editItemChanged() override;

    void pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>& view) override;

    std::vector<Value> getCurrentContext() override;

private:
    /// Whether the picker has only the row that borrowed it and this screen to tell.
    bool _datePickerIsLent() const;
    void _eventStoreChanged();
    void _stopObservingStore() { _storeObservation.cancel(); }

    Ref<ZvReminderEditor> _editor;
    Weak<ZvReminderViewControllerDelegate> _delegate;
    Ref<ZvPickerTableView> _pickerTableView;
    float _minimumTableHeight = 0;
    bool _shouldShowDatePicker = false;
    Ref<ZvCalendarItemEditItem> _datePickerTarget;
    DatePickingAction _datePickerAction;
    Subscription _storeObservation;
    Subscription _assistantRegistration;
};

} // namespace vesprane
