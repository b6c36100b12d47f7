#pragma once

#include "vesprane/reminders/ZvReminderEditItem.h"

namespace vesprane {

/// A row that switches the reminder form between its collapsed and expanded forms. It never shows in the form to
/// which it switches.
class ZvReminderChangeVisibilityEditItem : public ZvReminderEditItem {
public:
    /// The form that selecting the row asks for.
    virtual EditItemVisibility visibilityToCommit() const { return EditItemVisibility::Collapsed; }

    bool shouldAppearWithVisibility(EditItemVisibility visibility) const override;
    /// No page, so that its commit does not reload the whole table.
    bool usesDetailViewControllerForSubitemInSubsection(int, int) override { return false; }
    bool editorShouldClearSelectionFromSubitemInSubsection(const Editor&, int, int) override { return true; }
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
};

/// The last row of the collapsed form, which shows the rest.
class ZvReminderShowMoreEditItem final : public ZvReminderChangeVisibilityEditItem {
public:
    EditItemVisibility visibilityToCommit() const override { return EditItemVisibility::Expanded; }
};

/// The row that collapses the form again, for a host whose form has one.
class ZvReminderShowLessEditItem final : public ZvReminderChangeVisibilityEditItem {
public:
    EditItemVisibility visibilityToCommit() const override { return EditItemVisibility::Collapsed; }
};

} // namespace vesprane
