/*
 * Shows the chooser's groups as a table and turns taps into changes of selection or a pushed
 * editor. The group sections may have a section for all calendars before them and one with the
 * declined events switch after them. _rowAtIndexPath translates an index path into a Row, from
 * which both the cell contents and the tap handling work, so display and behaviour share one
 * mapping. That mapping depends on _chooserMode and on the selection style, which is why a mode
 * change has to insert and delete rows in step with it.
 */
#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/calendars/ZvCalendarEditor.h"
#include "vesprane/calendars/rows/CalendarStoreGroupCell.h"
#include "vesprane/calendars/rows/ZvCalendarChooserCell.h"
#include "vesprane/calendars/rows/ZvGroupInfo.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {

/// What a row shows.
struct ZvCalendarChooser::RowContent {
    std::string title;
    // When empty, the row uses the cell style without a second line.
    std::string subtitle;
    // Stays null for reminders, whose rows show no colour dot.
    Ref<Image> image = nullptr;
    Ref<Image> highlightedImage = nullptr;
    TableViewCellAccessoryType accessory = TableViewCellAccessoryType::None;
    // Left false in editing mode, where rows show whether they can be edited instead of whether
    // they are chosen.
    bool checked = false;
    float alpha = 1;
};

namespace {

// Dims the calendars that cannot be opened while editing.
constexpr float kUneditableAlpha = 0.5f;
/// Checkmarks wait until the titles have made room for them.
constexpr double kCheckingDelay = 0.15;
// Together with the delay, the checks are fully in place 0.3 seconds after the change begins.
constexpr double kCheckingDuration = 0.15;

/// Empty for a calendar that is neither shared nor public.
std::string _stringForSharedCalendar(const Ref<ZvCalendar>& calendar)
{
    const auto sharees = calendar->sharees();
    // The test for sharees guards front(): a calendar marked as shared that has no sharees goes on
    // to the public check. With several sharees the first one's name is passed to the text, and a
    // published calendar gets the combined text whatever their number.
    if (calendar->sharingStatus() == SharingStatus::SharedByUser && !sharees.empty()) {
        const char* const privateKey =
            sharees.size() == 1 ? "SHARED_WITH_SINGLE_PERSON" : "SHARED_WITH_MULTIPLE_PEOPLE";
        return localized(calendar->isPublished() ? "PUBLIC_AND_SHARED" : privateKey, kGeneralTable,
                         DisplayStringForIdentity(sharees.front(), true));
    }
    if (calendar->isPublished())
        return localized("PUBLIC_CALENDAR", kGeneralTable);
    // Reached only by unpublished calendars, so one that is both public and shared with the user
    // is described as public. Without an owner's name the text stays empty.
    if (calendar->sharingStatus() == SharingStatus::SharedWithUser && calendar->sharedOwnerName())
        return localized("SHARED_BY_WITH_OWNER_DESCRIPTION", kGeneralTable, calendar->sharedOwnerName());
    return {};
}

// The first match wins: the info's own icon, then the birthday image, then Facebook's, and last a
// dot in the calendar's colour.
Ref<Image> imageOfRow(const ZvCalendarInfo& info)
{
    if (const auto icon = info.icon())
        return icon;
    if (info.calendar()->type() == CalendarType::Birthday)
        return BirthdayImage();
    return info.calendar()->constraints().isFacebook ? FacebookImage() : CalendarColorDotImageForColor(info.color());
}

} // namespace

// Sections and rows

bool ZvCalendarChooser::_tableShouldDisplayAllCalendarsSection() const
{
    return _isMultiple() && !_listIsFlat() && _chooserMode == ChooserMode::Standard;
}

// This row stands before the calendars, so it shifts each of them down by one. _rowAtIndexPath and
// _indexPathForCalendar both allow for that.
bool ZvCalendarChooser::_tableShouldDisplayAllCellForGroup(const Ref<ZvGroupInfo>& group) const
{
    return _isMultiple() && _chooserMode != ChooserMode::Editing && group->showSelectAllButton();
}

// This row follows the last calendar and so moves none of them.
bool ZvCalendarChooser::_tableShouldDisplayNewCalendarCellForGroup(const Ref<ZvGroupInfo>& group) const
{
    return _chooserMode != ChooserMode::Standard && group->showAddCalendarButton();
}

bool ZvCalendarChooser::_shouldShowGroupNameInSection(int section) const
{
    return !_listIsFlat() && _groupInSection(section);
}

// Also the number of sections before the switch, which numberOfSectionsInTableView builds on. With
// three groups starting at section 1, the switch is in section 4.
int ZvCalendarChooser::_declinedEventsSwitchSection() const
{
    return _firstGroupSection() + static_cast<int>(_groups.size());
}

// Null for the sections before and after the groups. Callers use that to tell group sections from
// the others.
Ref<ZvGroupInfo> ZvCalendarChooser::_groupInSection(int section) const
{
    const int index = section - _firstGroupSection();
    return index >= 0 && index < std::ssize(_groups) ? _groups[index] : nullptr;
}

ZvCalendarChooser::Row ZvCalendarChooser::_rowAtIndexPath(IndexPath indexPath) const
{
    const auto group = _groupInSection(indexPath.section);
    // A section past the groups is taken for the switch without asking whether the switch is
    // shown; numberOfSectionsInTableView decides that.
    if (!group)
        return {indexPath.section < _firstGroupSection() ? Row::Kind::AllCalendars : Row::Kind::DeclinedEvents};

    // With a whole-group row and three calendars, row 0 becomes -1 and stands for the group, and
    // rows 1 to 3 become calendars 0 to 2. Without it, rows 0 to 2 are the calendars and row 3 is
    // the add row if the group shows one.
    const int index = indexPath.row - (_tableShouldDisplayAllCellForGroup(group) ? 1 : 0);
    if (index < 0)
        return {Row::Kind::WholeGroup, group};
    if (index < group->numCalendars())
        return {Row::Kind::Calendar, group, group->calendarInfos()[index]};
    if (index == group->numCalendars() && _tableShouldDisplayNewCalendarCellForGroup(group))
        return {Row::Kind::AddCalendar, group};
    return {};
}

// The reverse of _rowAtIndexPath for calendars. The result holds for the present mode only: in
// multiple selection the first calendar of a group can be row 1 in standard mode and row 0 while
// editing.
std::optional<IndexPath> ZvCalendarChooser::_indexPathForCalendar(const Ref<ZvCalendar>& calendar) const
{
    // The loop ends at the first section without a group, which comes right after the last group.
    for (int section = _firstGroupSection(); const auto group = _groupInSection(section); ++section) {
        for (int index = 0; index < group->numCalendars(); ++index) {
            if (isEqual(group->calendarAtIndex(index), calendar))
                return IndexPath{section, index + (_tableShouldDisplayAllCellForGroup(group) ? 1 : 0)};
        }
    }
    return std::nullopt;
}

int ZvCalendarChooser::numberOfSectionsInTableView(const Ref<TableView>&)
{
    // The switch is hidden while editing, even when the setting is on.
    return _declinedEventsSwitchSection() +
           (_showsDeclinedEventsSetting && _chooserMode != ChooserMode::Editing ? 1 : 0);
}

int ZvCalendarChooser::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    const auto group = _groupInSection(section);
    // The section for all calendars and the one for the switch hold a single row each.
    if (!group)
        return 1;
    const bool hasExtraRow =
        _tableShouldDisplayAllCellForGroup(group) || _tableShouldDisplayNewCalendarCellForGroup(group);
    return group->numCalendars() + (hasExtraRow ? 1 : 0);
}

// Cells

bool ZvCalendarChooser::_calendarAvailableForEditing(const Ref<ZvCalendarInfo>& info) const
{
    return !_disableCalendarEditing && (info->isEditable() || info->calendar()->type() == CalendarType::Groupware);
}

ZvCalendarChooser::RowContent ZvCalendarChooser::_contentOfRow(const Row& row) const
{
    switch (row.kind) {
    case Row::Kind::AllCalendars:
        // The title names what a tap will do: it offers hiding when every group is selected, and
        // showing as soon as one is not.
        return {.title = localized(_allSelected() ? "HIDE_ALL_CALENDARS" : "SHOW_ALL_CALENDARS", kGeneralTable)};
    case Row::Kind::WholeGroup:
        // A flat list has no group names, so the row does not name the group either.
        return {.title = _listIsFlat()
                             ? localized("ALL", kGeneralTable)
                             : localized("ALL_OF_STORE", kGeneralTable, row.group->titleForBeginningOfSentence(false)),
                .checked = row.group->selected()};
    case Row::Kind::AddCalendar:
        return {.title = localized(_chooserMode == ChooserMode::Import ? "NEW_CALENDAR_WITH_ELLIPSIS"
                                                                       : "ADD_CALENDAR_WITH_ELLIPSIS",
                                   kGeneralTable)};
    case Row::Kind::Calendar: return _contentOfCalendarRow(row);
    default: return {};
    }
}

ZvCalendarChooser::RowContent ZvCalendarChooser::_contentOfCalendarRow(const Row& row) const
{
    const ZvCalendarInfo& info = *row.info;
    RowContent content{.title = info.title()};
    // Under a heading for subscribed calendars the word would be repeated, so it is left out there
    // unless the list is flat. Such a calendar can still get the text about sharing.
    if (info.isSubscribed() && (_listIsFlat() || !row.group->isSubscribed()))
        content.subtitle = localized("SUBSCRIBED", kGeneralTable);
    else if (info.isShared() || info.isPublished())
        content.subtitle = _stringForSharedCalendar(info.calendar());

    if (_entityType == EntityType::Event) {
        content.image = imageOfRow(info);
        content.highlightedImage = info.highlightedIcon();
    }

    using enum TableViewCellAccessoryType;
    const bool isEditable = _calendarAvailableForEditing(row.info);
    // The check is left out here on purpose of the mode: _contentOfRow reads _chooserMode, so
    // callers that change the mode must do so before asking for content.
    if (_chooserMode == ChooserMode::Editing) {
        content.accessory = isEditable ? DisclosureIndicator : None;
        content.alpha = isEditable ? 1 : kUneditableAlpha;
    } else if (_isMultiple()) {
        content.accessory = isEditable ? DetailButton : None;
        content.checked = info.selected();
    } else {
        // No accessory is set in single selection, where the check itself takes that place.
        content.checked = info.calendar() == selectedCalendar();
    }
    return content;
}

Ref<TableViewCell> ZvCalendarChooser::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                     IndexPath indexPath)
{
    const Row row = _rowAtIndexPath(indexPath);
    // The switch has its own kind of cell and must not reach the code below, for which its content
    // would be empty.
    if (row.kind == Row::Kind::DeclinedEvents) {
        return makeSwitchCell(localized("CALENDAR_LIST_SHOW_DECLINED_EVENTS", kInvitationsTable),
                              CalShowDeclinedEvents(), this, &ZvCalendarChooser::declinedEventsSwitchChanged);
    }

    const RowContent content = _contentOfRow(row);
    const bool hasSubtitle = !content.subtitle.empty();
    // A cell's style is fixed when it is made, so each style needs its own identifier; otherwise a
    // cell without a second line could be reused for a row that has a subtitle.
    const char* const identifier = hasSubtitle ? "CalendarSubtitleCell" : "CalendarDefaultCell";
    auto cell = as<ZvCalendarChooserCell>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = make<ZvCalendarChooserCell>(hasSubtitle ? TableViewCellStyle::Subtitle : TableViewCellStyle::Default,
                                           identifier);
        cell->textLabel()->setFont(cell->textLabel()->font().bold());
    }

    const bool isCentered = row.kind == Row::Kind::AllCalendars;
    // A reused cell still carries the state of its former row, so the values are set for every
    // row, even when they are null or false.
    cell->textLabel()->setText(content.title);
    cell->textLabel()->setTextAlignment(isCentered ? TextAlignment::Center : TextAlignment::Left);
    if (hasSubtitle)
        cell->detailTextLabel()->setText(content.subtitle);
    cell->setAccessoryType(content.accessory);
    cell->setShowCheckmarksOnLeft(_isMultiple() && _chooserMode != ChooserMode::Editing && !isCentered);
    cell->setChecked(content.checked);
    // A cell reused from a dimmed row would otherwise be seen fading to its new alpha when this
    // runs inside an animation.
    performWithoutAnimation([&] { cell->setContentAlpha(content.alpha); });
    cell->setShowsColorDot(_entityType == EntityType::Event && !isCentered);
    cell->setColorDotImage(content.image);
    cell->setColorDotHighlightedImage(content.highlightedImage);

    applyTextStyle(_styleProvider, cell);
    applyBackgroundStyle(_styleProvider, cell);
    // Comes after the accessory type and the check are set, because it reads the type to learn
    // whether the cell is checked.
    _applyCheckmarkImage(cell);
    return cell;
}

// Replaces the standard checkmark with the style provider's image. Clearing the view in the other
// cases keeps a reused cell from showing an old mark and lets the standard accessory appear.
void ZvCalendarChooser::_applyCheckmarkImage(const Ref<TableViewCell>& cell) const
{
    const bool isChecked = cell->accessoryType() == TableViewCellAccessoryType::Checkmark;
    const auto image = isChecked ? styleOf(_styleProvider, &ZvStyleProvider::cellAccessoryCheckmark) : nullptr;
    cell->setAccessoryView(image ? make<ImageView>(image) : nullptr);
}

void ZvCalendarChooser::declinedEventsSwitchChanged(const Ref<Switch>& sender)
{
    // The work gets its own reference to the store and the switch's value as it is now, so it
    // touches neither the chooser nor the switch when it runs on the queue.
    if (_eventStore)
        _settingsQueue.async([store = _eventStore, shows = sender->isOn()] { store->setShowDeclinedEvents(shows); });
}

void ZvCalendarChooser::tableViewWillDisplayCellForRowAtIndexPath(const Ref<TableView>&, const Ref<TableViewCell>& cell,
                                                                  IndexPath)
{
    if (const auto color = styleOf(_styleProvider, &ZvStyleProvider::cellBackgroundColor))
        cell->setBackgroundColor(*color);
}

// Headers and footers

std::string ZvCalendarChooser::tableViewTitleForHeaderInSection(const Ref<TableView>&, int section)
{
    // With a style provider the name is drawn by the header view instead, so the two methods never
    // both supply a heading for the same section.
    if (_styleProvider || !_shouldShowGroupNameInSection(section))
        return {};
    return uppercased(_groupInSection(section)->title(), Environment::current().locale());
}

Ref<View> ZvCalendarChooser::tableViewViewForHeaderInSection(const Ref<TableView>& tableView, int section)
{
    if (!_styleProvider || !_shouldShowGroupNameInSection(section))
        return nullptr;
    const auto header = make<CalendarStoreGroupCell>(Rect(), _styleProvider);
    header->setStoreName(_groupInSection(section)->title());
    if (!isTablet())
        header->setBackgroundColor(tableView->backgroundColor());
    return header;
}

// Named sections get the height of the styled header when there is a provider. The top margin goes
// to section 0 only if it has no such header, as in a flat list; later sections without one keep
// the automatic height.
float ZvCalendarChooser::tableViewHeightForHeaderInSection(const Ref<TableView>&, int section)
{
    if (_styleProvider && _shouldShowGroupNameInSection(section))
        return CalendarStoreGroupCell::standardHeightForStyleProvider(_styleProvider);
    if (section > 0)
        return kAutomaticDimension;
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewTopMargin).value_or(kAutomaticDimension);
}

float ZvCalendarChooser::tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section)
{
    const auto bottomMargin = styleOf(_styleProvider, &ZvStyleProvider::editorTableViewBottomMargin);
    // Only the last section gets the bottom margin: with five sections that is section 4. The
    // others get the space between groups.
    if (bottomMargin && section == numberOfSectionsInTableView(tableView) - 1)
        return *bottomMargin;
    return styleOf(_styleProvider, &ZvStyleProvider::calendarGroupFooterHeight).value_or(kAutomaticDimension);
}

float ZvCalendarChooser::marginForTableView(const Ref<TableView>&)
{
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewHorizontalMargin).value_or(0);
}

// Taps

std::optional<IndexPath> ZvCalendarChooser::tableViewWillSelectRowAtIndexPath(const Ref<TableView>&,
                                                                              IndexPath indexPath)
{
    const Row row = _rowAtIndexPath(indexPath);
    const bool isDimmed = row.info && _chooserMode == ChooserMode::Editing && !_calendarAvailableForEditing(row.info);
    if (isDimmed || row.kind == Row::Kind::DeclinedEvents || row.kind == Row::Kind::None)
        return std::nullopt;
    return indexPath;
}

void ZvCalendarChooser::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    // Applies the same refusal when this method is reached without the table having asked first.
    if (!tableViewWillSelectRowAtIndexPath(tableView, indexPath))
        return;

    const Row row = _rowAtIndexPath(indexPath);
    // Has to be tested before editing mode, because the add row carries no calendar and the
    // editing branch would do nothing with it.
    if (row.kind == Row::Kind::AddCalendar) {
        _pushEditor(make<ZvCalendarEditor>(row.group->source(), _eventStore, _entityType));
    } else if (_chooserMode == ChooserMode::Editing) {
        tableViewAccessoryButtonTappedForRowWithIndexPath(tableView, indexPath);
    } else if (_isMultiple()) {
        _toggleRow(row);
        // One tap can change the check of the group's row and the title of the row for all
        // calendars as well, so reloading the tapped row would not be enough.
        tableView->reloadData();
        _tellDelegate(&ZvCalendarChooserDelegate::calendarChooserSelectionDidChange);
    } else {
        tableView->deselectRowAtIndexPathAnimated(indexPath, true);
        // Tapping the checked row again neither clears it nor tells the delegate.
        if (indexPath != _checkedRow) {
            setCheckedRow(indexPath);
            _tellDelegate(&ZvCalendarChooserDelegate::calendarChooserSelectionDidChange);
        }
    }
}

// A calendar row carries both an info and a group, so the info has to be tested first. A group
// with two of three calendars selected counts as unselected: the first tap completes it, and the
// next one clears it.
void ZvCalendarChooser::_toggleRow(const Row& row)
{
    if (row.info)
        _selectCalendarSelected(row.info, !row.info->selected());
    else if (row.group)
        _selectGroupSelected(row.group, !row.group->selected());
    else
        _selectAllCalendarsAndStores(!_allSelected());
}

void ZvCalendarChooser::tableViewAccessoryButtonTappedForRowWithIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // Rows without a calendar are ignored, which matters because editing mode sends its taps here
    // too.
    if (const auto info = _rowAtIndexPath(indexPath).info)
        _pushEditor(make<ZvCalendarEditor>(info->calendar(), _eventStore, _entityType));
}

// The calendar editor

void ZvCalendarChooser::_pushEditor(const Ref<ZvCalendarEditor>& editor)
{
    editor->setDelegate(this);
    // Set before the push, since the editor takes its table style from the provider when its view
    // loads.
    editor->setStyleProvider(_styleProvider);
    if (const auto navigation = navigationController())
        navigation->pushViewControllerAnimated(editor, true);
}

// Handles every way an editor ends. Only saving and creating reload the list here; afterwards the
// editor is taken off the screen whatever the action was.
void ZvCalendarChooser::calendarEditorDidCompleteWithAction(const Ref<ZvCalendarEditor>& editor,
                                                            CalendarEditorAction action)
{
    if (action == CalendarEditorAction::Saved || action == CalendarEditorAction::Created) {
        // In multiple selection this also selects a calendar that is new.
        _reloadCalendars();
        // Follows the reload because the calendar's row is looked up in the new groups. In
        // multiple selection the call has no effect.
        if (_chooserMode == ChooserMode::Import)
            setSelectedCalendar(editor->calendar());
    }

    // A calendar may be deleted elsewhere while one of the editor's own screens is on top.
    if (const auto navigation = editor->navigationController()) {
        // Pops to the screen below the editor rather than by one step: from chooser, editor and a
        // further screen, the chooser is what remains. Nothing is popped if the editor is the
        // first screen or no longer in the stack.
        const auto stack = navigation->viewControllers();
        if (const auto found = std::ranges::find(stack, Ref<ViewController>(editor));
            found != stack.end() && found != stack.begin())
            navigation->popToViewControllerAnimated(*std::prev(found), true);
    }
    _tableView->clearSelectionAnimated(true);
}

// Editing mode

void ZvCalendarChooser::setEditingAnimated(bool editing, bool animated)
{
    require(!editing || _chooserMode != ChooserMode::Import, "Editing is not valid in import mode.");
    ViewController::setEditingAnimated(editing, animated);
    // Also ends a call that turns editing off in import mode, so that Import is not replaced by
    // Standard.
    if (editing == (_chooserMode == ChooserMode::Editing))
        return;

    if (editing)
        setTitle(localized("EDIT_CALENDARS", kGeneralTable));
    else
        _showStandardTitle();

    const ChooserMode mode = editing ? ChooserMode::Editing : ChooserMode::Standard;
    // Without a table there is nothing to animate; the rows will be built from the stored mode.
    if (!_tableView) {
        _chooserMode = mode;
        return;
    }
    _installBarItems(animated);
    if (animated) {
        _animateToMode(mode);
    } else {
        _chooserMode = mode;
        _tableView->reloadData();
    }
}

void ZvCalendarChooser::_animateToMode(ChooserMode mode)
{
    // Collected before the mode changes, while the index paths still match the rows on screen. The
    // Row values keep their group and info and so stay usable when the index paths no longer do.
    std::vector<std::pair<Ref<ZvCalendarChooserCell>, Row>> staying;
    for (const IndexPath indexPath : _tableView->indexPathsForVisibleRows()) {
        const auto cell = as<ZvCalendarChooserCell>(_tableView->cellForRowAtIndexPath(indexPath));
        if (const Row row = _rowAtIndexPath(indexPath); cell && row.info)
            staying.emplace_back(cell, row);
    }

    _tableView->beginUpdates();
    // The table expects deletions in terms of the old rows and insertions in terms of the new
    // ones. The mode therefore changes between the two calls, each of which lists the rows of the
    // mode it finds.
    _changeRowsOfMode(false);
    _chooserMode = mode;
    _changeRowsOfMode(true);

    for (const auto& entry : staying) {
        const auto& cell = entry.first;
        // Asked for after the change of mode, so it describes the row as it will look.
        const RowContent content = _contentOfRow(entry.second);
        cell->setAccessoryType(content.accessory);
        cell->setContentAlpha(content.alpha);
        if (_isMultiple() && mode == ChooserMode::Editing) {
            cell->setShowCheckmarksOnLeftAnimated(false, true);
            cell->setChecked(false);
        } else if (_isMultiple()) {
            cell->setShowCheckmarksOnLeftAnimated(true, true);
            animate({.duration = kCheckingDuration, .delay = kCheckingDelay},
                    [&] { cell->setChecked(content.checked); });
        } else {
            // In single selection no whole-group row comes or goes, so the checked index path
            // still names the same row within its group.
            cell->setChecked(content.checked);
            _applyCheckmarkImage(cell);
        }
        // The layout pass is forced while the flag is set, so that only this change of the cell's
        // layout is animated by it.
        cell->setShouldAnimate(true);
        cell->layoutIfNeeded();
        cell->setShouldAnimate(false);
    }
    _tableView->endUpdates();
}

// Lists the sections and rows that depend on the mode and inserts or deletes them. For a group of
// three calendars in multiple selection, entering editing can delete the whole-group row 0 and
// insert the add row 3. The sections without a group go when editing starts and return when it
// ends.
void ZvCalendarChooser::_changeRowsOfMode(bool inserts)
{
    std::vector<int> sections;
    std::vector<IndexPath> rows;
    for (int section = 0; section < numberOfSectionsInTableView(_tableView); ++section) {
        const auto group = _groupInSection(section);
        if (!group)
            sections.push_back(section);
        else if (_tableShouldDisplayAllCellForGroup(group))
            rows.push_back({section, 0});
        else if (_tableShouldDisplayNewCalendarCellForGroup(group))
            rows.push_back({section, group->numCalendars()});
    }

    if (inserts) {
        _tableView->insertSectionsWithRowAnimation(sections, TableViewRowAnimation::Automatic);
        _tableView->insertRowsAtIndexPathsWithRowAnimation(rows, TableViewRowAnimation::Automatic);
    } else {
        _tableView->deleteSectionsWithRowAnimation(sections, TableViewRowAnimation::Automatic);
        _tableView->deleteRowsAtIndexPathsWithRowAnimation(rows, TableViewRowAnimation::Automatic);
    }
}

} // namespace vesprane
