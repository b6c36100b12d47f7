/*
 * Builds the chooser's groups from the calendars of the event store and keeps the user's selection
 * in step with them. In multiple selection _selectedCalendarSet holds the choice, and the selected
 * flags on the calendar and group infos are copies derived from it. In single selection the choice
 * is _checkedRow, an index path that has meaning only for the present groups. A store change
 * passes through _eventStoreChanged to _reloadCalendars, which reads the old list and choice
 * before it replaces the groups and then restores what still exists.
 */
#include "platform/tallix/ZvEventStore.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/calendars/rows/ZvCalendarChooserCell.h"
#include "vesprane/calendars/rows/ZvGroupInfo.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/colors/CalendarPalette.h"

#include <algorithm>

namespace vesprane {

namespace {

// A null source allows nothing, so a calendar without one is left out unless it goes to the
// Facebook group.
bool sourceAllows(const Ref<ZvSource>& source, EntityType type)
{
    return source &&
           (type == EntityType::Event ? source->constraints().allowsEvents : source->constraints().allowsTasks);
}

bool isCalendarOrSource(const ZvObjectID& object)
{
    return object.entityType == ObjectEntityType::Calendar || object.entityType == ObjectEntityType::Source;
}

// Compares counts, so two of three selectable calendars leave the group unselected. A group with
// nothing selectable compares 0 with 0 and counts as selected.
void noteWhetherFullySelected(ZvGroupInfo& group)
{
    group.setSelected(group.numSelectedCalendars() == group.numSelectableCalendars());
}

} // namespace

ZvCalendarSet ZvCalendarChooser::_loadCalendars() const
{
    if (!_eventStore)
        return {};
    // Asking for the default calendar makes one.
    if (_eventStore->readWriteCalendarCountForEntityType(_entityType) == 0)
        _defaultCalendar();

    const auto calendarsOf = [this](const auto& holder) {
        return _showsWritableCalendarsOnly ? holder->readWriteCalendarsForEntityType(_entityType)
                                           : holder->calendarsForEntityType(_entityType);
    };
    // The limit to one source applies to single selection; with multiple selection the whole store
    // is listed even when _limitedToSource is set.
    return _limitedToSource && !_isMultiple() ? calendarsOf(_limitedToSource) : calendarsOf(_eventStore);
}

// Needs an event store, which _loadCalendars checks for before it asks.
Ref<ZvCalendar> ZvCalendarChooser::_defaultCalendar() const
{
    return _entityType == EntityType::Event ? _eventStore->defaultCalendarForNewEvents()
                                            : _eventStore->defaultCalendarForNewReminders();
}

void ZvCalendarChooser::_populateGroupsForCalendars(const ZvCalendarSet& calendars)
{
    // Everything that points into the old groups, such as _checkedRow, loses its meaning here.
    _groups.clear();
    // The one group without a source is Facebook's.
    const auto groupOf = [this](const Ref<ZvSource>& source) {
        if (const auto found = std::ranges::find(_groups, source, &ZvGroupInfo::source); found != _groups.end())
            return *found;
        return _groups.emplace_back(source ? make<ZvGroupInfo>(source) : make<ZvGroupInfo>(CustomGroupType::Facebook));
    };

    for (const auto& calendar : calendars) {
        const auto info = make<ZvCalendarInfo>(calendar);
        info->setColor(colorForCalendar(_eventStore, calendar));
        if (info->customGroupType() == CustomGroupType::Facebook) {
            // Hidden Facebook calendars are dropped before groupOf runs, so they cannot leave an
            // empty group behind.
            if (!calendar->isHidden())
                groupOf(nullptr)->insertCalendarInfo(info);
        } else if (const auto source = calendar->source(); sourceAllows(source, _entityType)) {
            groupOf(source)->insertCalendarInfo(info);
        }
    }
    // Groups with the same order and title stay in the order in which their first calendars came
    // up.
    std::ranges::stable_sort(_groups, {},
                             [](const auto& group) { return std::pair(group->sortOrder(), group->title()); });
}

void ZvCalendarChooser::_setCalendars(const ZvCalendarSet& calendars)
{
    _populateGroupsForCalendars(calendars);
    _applySelection();
}

// A change that lists objects but names no calendar or source, such as an edited event, is
// ignored. A missing or empty list says nothing about what changed, so the calendars are reloaded,
// though the accounts are not invalidated.
void ZvCalendarChooser::_eventStoreChanged(const Notification& notification)
{
    const auto* const objects = notification.get<std::vector<ZvObjectID>>(ZvEventStoreChangedObjectIDsUserInfoKey);
    if (objects && !objects->empty()) {
        if (std::ranges::none_of(*objects, isCalendarOrSource))
            return;
        CalendarAccountsController::invalidate();
    }
    _reloadCalendars();
}

void ZvCalendarChooser::_reloadCalendars()
{
    _followAuthorization();
    // Without access the store lists nothing, which is no reason to forget what the user had chosen.
    if (_accessDeniedView)
        return;

    // These must be read before _setCalendars: both the listed calendars and the checked one are
    // looked up in the groups that it replaces.
    const ZvCalendarSet shown = _listedCalendars();
    const ZvCalendarSet calendars = _loadCalendars();
    const Ref<ZvCalendar> checked = selectedCalendar();
    // The old index path could point at a different calendar in the new groups. Clearing it also
    // lets setCheckedRow see a change and refresh the cells when the calendar lands on the same
    // row again.
    _checkedRow.reset();
    _setCalendars(calendars);

    if (_isMultiple()) {
        // A calendar that appears in the list is shown as chosen; one that the list leaves out is not chosen for it.
        const ZvCalendarSet listed = _listedCalendars();
        ZvCalendarSet selection;
        // Say A and B were chosen and C was shown unchosen. If the store now lists A, C and D, the
        // selection becomes A and D: B is gone, C was already shown, and D is new in the list.
        for (const auto& calendar : calendars) {
            if (_selectedCalendarSet.contains(calendar) || (listed.contains(calendar) && !shown.contains(calendar)))
                selection.insert(calendar);
        }
        setSelectedCalendars(selection);
    } else if (checked) {
        // A checked calendar that has gone gives way to the default one. When nothing was checked,
        // nothing becomes checked.
        setSelectedCalendar(calendars.contains(checked) ? checked : _defaultCalendar());
    }
}

ZvCalendarSet ZvCalendarChooser::_listedCalendars() const
{
    ZvCalendarSet listed;
    for (const auto& group : _groups) {
        for (const auto& calendar : group->calendarSet())
            listed.insert(calendar);
    }
    return listed;
}

ZvCalendarSet ZvCalendarChooser::selectedCalendars() const
{
    return _isMultiple() ? _selectedCalendarSet : ZvCalendarSet{selectedCalendar()};
}

// In single selection the first calendar of the set is taken and an empty set clears the check,
// without telling the delegate. In multiple selection the set is replaced, calendars that do not
// allow the chooser's entity type are dropped, and the delegate is told, also when
// _reloadCalendars is the caller.
void ZvCalendarChooser::setSelectedCalendars(const ZvCalendarSet& calendars)
{
    if (!_isMultiple()) {
        setSelectedCalendar(calendars.empty() ? nullptr : *calendars.begin());
        return;
    }

    _selectedCalendarSet.clear();
    for (const auto& calendar : calendars) {
        if (includes(calendar->allowedEntityTypes(), _entityType))
            _selectedCalendarSet.insert(calendar);
    }
    _applySelection();
    _tellDelegate(&ZvCalendarChooserDelegate::calendarChooserSelectionDidChange);
}

// Looks the calendar up through the checked row, so the result is null when no row is checked,
// when that row holds no calendar, or in multiple selection.
Ref<ZvCalendar> ZvCalendarChooser::selectedCalendar() const
{
    const auto info = _checkedRow && !_isMultiple() ? _rowAtIndexPath(*_checkedRow).info : nullptr;
    return info ? info->calendar() : nullptr;
}

void ZvCalendarChooser::setSelectedCalendar(const Ref<ZvCalendar>& calendar)
{
    if (_isMultiple())
        return;
    // Asking for the view loads it, because setCheckedRow works on the table. A calendar that is
    // not listed has no index path and so clears the check.
    view();
    setCheckedRow(_indexPathForCalendar(calendar));
}

void ZvCalendarChooser::setCheckedRow(std::optional<IndexPath> row)
{
    // The row is stored even in editing mode, where cells show no checks; they are drawn from it
    // when that mode ends.
    const auto previous = std::exchange(_checkedRow, row);
    if (previous == row || _chooserMode == ChooserMode::Editing)
        return;

    for (const auto& cell : _tableView->visibleCells()) {
        if (const auto chooserCell = as<ZvCalendarChooserCell>(cell)) {
            chooserCell->setChecked(_tableView->indexPathForCell(cell) == row);
            // Must follow setChecked, since the image depends on the accessory type the cell then
            // has.
            _applyCheckmarkImage(cell);
        }
    }
}

// Relies on the group flags being current. With no groups at all this is true.
bool ZvCalendarChooser::_allSelected() const
{
    return _numSelectedGroups() == _groups.size();
}

std::size_t ZvCalendarChooser::_numSelectedGroups() const
{
    return static_cast<std::size_t>(std::ranges::count_if(_groups, &ZvGroupInfo::selected));
}

void ZvCalendarChooser::_applySelection()
{
    for (const auto& group : _groups) {
        for (const auto& info : group->calendarInfos()) {
            if (info->calendar())
                info->setSelected(_selectedCalendarSet.contains(info->calendar()));
        }
        // The group's flag comes from the flags of its calendars, so it has to wait until they are
        // all set.
        noteWhetherFullySelected(*group);
    }
    if (_tableView)
        _tableView->reloadData();
}

// Changes the info, the set and the group's flag together, so that they cannot disagree. Reloading
// the table and telling the delegate are left to the caller, which lets a whole group change with
// one reload.
void ZvCalendarChooser::_selectCalendarSelected(const Ref<ZvCalendarInfo>& info, bool selected)
{
    require(_isMultiple(), "Invalid style");
    info->setSelected(selected);
    if (selected)
        _selectedCalendarSet.insert(info->calendar());
    else
        _selectedCalendarSet.erase(info->calendar());
    noteWhetherFullySelected(*info->group());
}

void ZvCalendarChooser::_selectGroupSelected(const Ref<ZvGroupInfo>& group, bool selected)
{
    for (const auto& info : group->calendarInfos()) {
        // Calendars excluded from selecting all keep their state, whether the group is being
        // selected or cleared.
        if (!info->excludeFromSelectAll())
            _selectCalendarSelected(info, selected);
    }
}

void ZvCalendarChooser::_selectAllCalendarsAndStores(bool selected)
{
    for (const auto& group : _groups)
        _selectGroupSelected(group, selected);
}

} // namespace vesprane
