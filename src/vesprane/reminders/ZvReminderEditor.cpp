/*
 * Assembles the reminder form and connects its rows to the host. The rows are made in _editItems,
 * and each receives the style provider when it is set and again when the items are prepared.
 * Commits, text changes and date picking come in from the rows, go through the base editor where
 * it has a part in them, and are passed on to the host delegate if there is one. Saving tidies the
 * reminder's dates and place before it goes to the store, and the delete button is built as the
 * table's footer.
 */
#include "vesprane/reminders/ZvReminderEditor.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Context.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/editor/items/ZvCalendarItemCalendarEditItem.h"
#include "vesprane/reminders/ZvReminderAlertEditItem.h"
#include "vesprane/reminders/ZvReminderChangeVisibilityEditItem.h"
#include "vesprane/reminders/ZvReminderNotesInlineEditItem.h"
#include "vesprane/reminders/ZvReminderPriorityEditItem.h"
#include "vesprane/reminders/ZvReminderTitleInlineEditItem.h"

namespace vesprane {

namespace {

constexpr float kDeleteButtonHeight = 44;
constexpr float kDeleteButtonFontSize = 18;

/// A 3-point square with a grey rim, whose middle stretches over the button.
Ref<Image> deleteButtonBackground(const Color& middle)
{
    const auto image = Image::createByDrawing({3, 3}, [&](Context& context) {
        context.setFillColor(Color::gray(0.8f));
        context.fillRect({0, 0, 3, 3});
        // The middle replaces the grey, so that a faint one lets the table show through.
        context.setBlendMode(BlendMode::Copy);
        context.setFillColor(middle);
        context.fillRect({1, 1, 1, 1});
    });
    // The outer point on each side is kept unstretched, so the rim stays one point wide at every
    // button size.
    return image->resizable({1, 1, 1, 1}, ResizingMode::Stretch);
}

} // namespace

Ref<ZvReminder> ZvReminderEditor::reminder() const
{
    return as<ZvReminder>(calendarItem());
}

void ZvReminderEditor::setReminder(const Ref<ZvReminder>& reminder)
{
    setCalendarItem(reminder);
}

ZvCalendarItemEditor::Items ZvReminderEditor::_editItems()
{
    // Kept apart from the list as well, because a commit from this row is told to the host and has
    // to be recognized.
    _alertItem = make<ZvReminderAlertEditItem>();
    // The order here is the order of the list: title, alert, priority, list, notes, and the row
    // that shows more at the end.
    Items items{make<ZvReminderTitleInlineEditItem>(), _alertItem};
    items.push_back(make<ZvReminderPriorityEditItem>());
    items.push_back(make<ZvCalendarItemCalendarEditItem>(EntityType::Reminder));
    items.push_back(make<ZvReminderNotesInlineEditItem>());
    items.push_back(make<ZvReminderShowMoreEditItem>());
    return items;
}

void ZvReminderEditor::setStyleProvider(const Ref<ZvStyleProvider>& provider)
{
    // Setting the same provider again does nothing, so a provider whose answers have changed is
    // not read anew this way.
    if (provider == _styleProvider)
        return;
    _styleProvider = provider;
    _applyBackgroundColor();
    for (const Item& item : editItems())
        item->setStyleProvider(provider);
}

void ZvReminderEditor::_applyBackgroundColor()
{
    // Asking for the table before the view is loaded is avoided here; loadView applies the colour
    // later.
    if (!isViewLoaded())
        return;
    if (const auto color = styleOf(_styleProvider, &ZvStyleProvider::backgroundColor))
        tableView()->setBackgroundColor(*color);
}

void ZvReminderEditor::loadView()
{
    ZvCalendarItemEditor::loadView();
    _applyBackgroundColor();
}

void ZvReminderEditor::prepareEditItems()
{
    ZvCalendarItemEditor::prepareEditItems();
    // The items get the provider after the base has prepared them, so one set earlier reaches them
    // as well.
    for (const Item& item : editItems())
        item->setStyleProvider(_styleProvider);
}

bool ZvReminderEditor::shouldDisplayEditItemWithVisibility(const Item& item, EditItemVisibility visibility)
{
    // The base editor and the row itself have the first say; the search below can only hide a row,
    // never bring one back.
    if (!ZvCalendarItemEditor::shouldDisplayEditItemWithVisibility(item, visibility))
        return false;
    if (!as<ZvReminderChangeVisibilityEditItem>(item))
        return true;

    // The row that shows more is offered only while showing more would show something.
    const auto calendar = reminder() ? reminder()->calendar() : nullptr;
    for (const Item& other : editItems()) {
        // Rows that the list does not allow are skipped, as they would not show in either form.
        // The switching rows are skipped too: they always differ between the forms and would
        // justify themselves.
        if (as<ZvReminderChangeVisibilityEditItem>(other) || !other->canBeConfiguredForCalendarConstraints(calendar))
            continue;
        // One row that appears only when expanded gives false against true and is enough. If all
        // rows appear alike in both forms, the switching row is hidden.
        if (other->shouldAppearWithVisibility(EditItemVisibility::Collapsed) !=
            other->shouldAppearWithVisibility(EditItemVisibility::Expanded))
            return true;
    }
    return false;
}

std::optional<Error> ZvReminderEditor::saveCalendarItemWithSpanError(Span)
{
    const auto edited = reminder();
    // Only a missing start date is filled in from the due date; one that is already set is left
    // alone.
    if (!edited->startDateComponents() && edited->dueDateComponents())
        edited->setStartDateComponents(edited->dueDateComponents());
    // A place to be reminded at lives on the alarm.
    edited->setStructuredLocation(nullptr);

    return store()->saveReminderError(edited);
}

bool ZvReminderEditor::_canSaveChanges() const
{
    // Only a row that holds what cannot be kept, such as a place without a position, or a store closed to the form
    // stops a save. Done is off for less: on a tablet it waits for the user's first change, and what the host changed
    // in the meantime is saved all the same.
    return _canEnableDoneButton();
}

void ZvReminderEditor::_revertEvent()
{
    // The edits are made on the reminder itself as the rows commit, so cancelling has to take them
    // back from it.
    reminder()->rollback();
}

std::string ZvReminderEditor::preferredTitle() const
{
    return localized("DETAIL_NAV_TITLE", kReminderEditingTable);
}

std::string ZvReminderEditor::defaultTitleForCalendarItem() const
{
    return localized("UNTITLED_REMINDER", kReminderEditingTable);
}

std::string ZvReminderEditor::defaultAlertTitle() const
{
    return localized("CANNOT_SAVE_REMINDER", kReminderEditingTable);
}

std::string ZvReminderEditor::_nameForDeleteButton() const
{
    return localized("DELETE", kEventEditingTable);
}

std::vector<std::string> ZvReminderEditor::notificationNamesForLocaleChange() const
{
    // The rows write dates as text, which depends on the time zone as much as on the locale.
    return {CurrentLocaleDidChangeNotification, SystemTimeZoneDidChangeNotification};
}

Ref<View> ZvReminderEditor::_viewForSheet()
{
    const auto host = reminderEditorDelegate();
    // Falls back to the editor's own view both without a host and with a host that offers no view.
    const auto hostView = host ? host->viewForActionSheet() : nullptr;
    return hostView ? hostView : view();
}

void ZvReminderEditor::customizeActionSheet(const Ref<ActionSheet>& sheet)
{
    if (const auto style = styleOf(_styleProvider, &ZvStyleProvider::actionSheetStyle))
        sheet->setActionSheetStyle(*style);
}

float ZvReminderEditor::marginForTableView(const Ref<TableView>&)
{
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewHorizontalMargin).value_or(0);
}

float ZvReminderEditor::tableViewHeightForHeaderInSection(const Ref<TableView>&, int section)
{
    // Only the first section gets the margin, which puts it above the whole form and not between
    // the rows' sections.
    return section == 0 ? styleOf(_styleProvider, &ZvStyleProvider::editorTableViewTopMargin).value_or(0) : 0;
}

void ZvReminderEditor::_reportChange()
{
    if (const auto host = reminderEditorDelegate())
        host->editItemChanged();
}

void ZvReminderEditor::editItemDidCommitFromDetailViewController(const Item& item, bool fromDetailViewController)
{
    // Keeps the editor alive to the end of the method, even if handling the commit releases the
    // last other reference to it.
    const Ref<ZvReminderEditor> self(this);
    ZvCalendarItemEditor::editItemDidCommitFromDetailViewController(item, fromDetailViewController);
    // The null test matters because _alertItem is itself null before the items are made, and two
    // nulls would compare equal.
    if (item && item == _alertItem)
        _reportChange();
    else if (const auto row = as<ZvReminderChangeVisibilityEditItem>(item))
        setEditItemVisibilityAnimated(row->visibilityToCommit(), true);
}

void ZvReminderEditor::editItemTextChanged(const Item& item)
{
    ZvCalendarItemEditor::editItemTextChanged(item);
    _reportChange();
}

void ZvReminderEditor::editItemWillBeginDatePickingWithDateActionAnimatedForSubitemInSubsection(
    const Item& item, Date date, const DatePickingAction& action, bool animated, int subitem, int subsection)
{
    // The picker takes the place of the keyboard.
    if (const Item editing = currentEditItem(); editing && editing->selectedResponder())
        editing->selectedResponder()->resignFirstResponder();

    const auto host = reminderEditorDelegate();
    if (!host)
        return;
    // The item counts its sections from zero, so its first section in the table is added. For an
    // item starting at section 1, subsection 1 is table section 2.
    const Rect row = tableView()->rectForRowAtIndexPath({firstSectionForEditItem(item) + subsection, subitem});
    // The bottom edge of the row is the least height the table needs for the row to stay in view
    // beside the picker. The item goes along as the target of the action.
    host->willBeginDatePickingWithDateTargetActionAnimatedMinimumTableHeight(date, item, action, animated, row.maxY());
}

void ZvReminderEditor::editItemDidEndDatePickingAnimated(const Item& item, bool animated)
{
    if (const auto host = reminderEditorDelegate())
        host->didEndDatePickingWithTargetAnimated(item, animated);
}

void ZvReminderEditor::setupDeleteButton()
{
    const auto table = tableView();
    // The same margin as the table's, so that the button lines up with the rows.
    const float margin = marginForTableView(table);
    const float headerHeight = table->sectionHeaderHeight();
    const float width = table->bounds().width;

    const auto button = make<Button>(ButtonType::Custom);
    // With a table 320 wide and a margin of 10, the button is 300 wide. The flexible width keeps
    // both margins when the table is resized.
    button->setFrame({margin, headerHeight, width - 2 * margin, kDeleteButtonHeight});
    button->setAutoresizingMask(Autoresizing::FlexibleWidth);
    button->setTitleForState(_nameForDeleteButton(), ControlState::Normal);
    button->setTitleColorForState(Color::rgb(234.f / 255, 46.f / 255, 65.f / 255), ControlState::Normal);
    button->titleLabel()->setFont(Font::system(kDeleteButtonFontSize));
    button->titleLabel()->setShadowColor(Color::gray(1, 0.75f));
    button->titleLabel()->setShadowOffset({0, 1});
    // At rest the middle is only 5 percent opaque, so the table's background shows through; the
    // highlighted one below is fully opaque.
    button->setBackgroundImageForState(deleteButtonBackground(Color::rgb(249.f / 255, 0, 70.f / 255, 0.05f)),
                                       ControlState::Normal);
    button->setBackgroundImageForState(deleteButtonBackground(Color::rgb(251.f / 255, 213.f / 255, 217.f / 255)),
                                       ControlState::Highlighted);
    button->addTargetActionForControlEvents(this, &ZvReminderEditor::deleteClicked, ControlEvent::TouchUpInside);

    const float bottomMargin = styleOf(_styleProvider, &ZvStyleProvider::editorTableViewBottomMargin).value_or(0);
    // The header height serves as the gap above the button. With 10 for the header, 20 for the
    // bottom margin and the button's 44, the footer is 74 high.
    const auto footer = make<View>(Rect(0, 0, width, headerHeight + bottomMargin + kDeleteButtonHeight));
    footer->addSubview(button);
    table->setTableFooterView(footer);
    // The update holds no row changes, and it comes after the footer is set so that the table
    // takes it in with the new footer in place.
    if (isTablet()) {
        table->beginUpdates();
        table->endUpdates();
    }
}

} // namespace vesprane
