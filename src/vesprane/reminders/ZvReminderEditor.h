#pragma once

#include "vesprane/editor/ZvCalendarItemEditor.h"

namespace vesprane {

/// What the host of a reminder editor may hear and answer. Every message may go unanswered.
class ZvReminderEditorDelegate {
public:
    /// Null for the editor's own view.
    virtual Ref<View> viewForActionSheet() { return nullptr; }
    virtual void viewSizeChangedAnimated(bool /*animated*/) {}
    /// A row wants the host's date picker, set to the date; its changes go to the action, and the table must keep
    /// that much of its height in view.
    virtual void willBeginDatePickingWithDateTargetActionAnimatedMinimumTableHeight(
        Date /*date*/, const Ref<ZvCalendarItemEditItem>& /*target*/, const DatePickingAction& /*action*/,
        bool /*animated*/, float /*minimumTableHeight*/)
    {
    }
    virtual void didEndDatePickingWithTargetAnimated(const Ref<ZvCalendarItemEditItem>& /*target*/, bool /*animated*/)
    {
    }
    /// An item has changed the reminder.
    virtual void editItemChanged() {}

protected:
    ~ZvReminderEditorDelegate() = default;
};

/// The form for a reminder: title, when and where to be reminded, priority, list and notes, with the rows that a
/// reminder seldom needs behind a row that shows them.
class ZvReminderEditor : public ZvCalendarItemEditor {
public:
    Ref<ZvReminder> reminder() const;
    void setReminder(const Ref<ZvReminder>& reminder);

    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    void setStyleProvider(const Ref<ZvStyleProvider>& provider);
    Ref<ZvReminderEditorDelegate> reminderEditorDelegate() const { return _reminderEditorDelegate.lock(); }
    void setReminderEditorDelegate(Weak<ZvReminderEditorDelegate> delegate)
    {
        _reminderEditorDelegate = std::move(delegate);
    }

    void loadView() override;
    void prepareEditItems() override;
    bool shouldDisplayEditItemWithVisibility(const Item& item, EditItemVisibility visibility) override;
    EntityType entityType() const override { return EntityType::Reminder; }
    std::string preferredTitle() const override;
    std::string defaultTitleForCalendarItem() const override;
    std::string defaultAlertTitle() const override;
    bool allowsDeletingFutureOccurrences() const override { return false; }
    /// A footer button that deletes the reminder; nothing here calls it.
    void setupDeleteButton() override;

    float marginForTableView(const Ref<TableView>& tableView) override;
    float tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int section) override;

    void editItemDidCommitFromDetailViewController(const Item& item, bool fromDetailViewController) override;
    void editItemTextChanged(const Item& item) override;
    void editItemWillBeginDatePickingWithDateActionAnimatedForSubitemInSubsection(const Item& item, Date date,
                                                                                  const DatePickingAction& action,
                                                                                  bool animated, int subitem,
                                                                                  int subsection) override;
    void editItemDidEndDatePickingAnimated(const Item& item, bool animated) override;

protected:
    Items _editItems() override;

private:
    [[nodiscard]] std::optional<Error> saveCalendarItemWithSpanError(Span span) override;
    std::vector<std::string> notificationNamesForLocaleChange() const override;
    void _revertEvent() override;
    bool _canDetachSingleOccurrence() const override { return false; }
    bool _canSaveChanges() const override;
    std::string _nameForDeleteButton() const override;
    Ref<View> _viewForSheet() override;
    void customizeActionSheet(const Ref<ActionSheet>& sheet) override;

    void _applyBackgroundColor();
    void _reportChange();

    Ref<ZvStyleProvider> _styleProvider;
    Weak<ZvReminderEditorDelegate> _reminderEditorDelegate;
    /// The alert item, whose commits change the reminder in ways that its host hears of.
    Item _alertItem;
};

} // namespace vesprane
