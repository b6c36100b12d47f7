/*
 * Shows the events of a calendar file as a table with one section per start day, and offers a bar
 * button for adding them. The model owns the events: buildSections() copies, sorts and groups them
 * into _sections, which the table callbacks then read. When the model announces a change, the
 * sections are rebuilt before the table reloads, and the button is brought up to date. A selected
 * row or a press of the button is passed to the delegate, as nothing here starts an import.
 */
#include "vesprane/details/import/ZvICSPreviewListController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/model/list/CalendarListHeaderCell.h"
#include "vesprane/model/list/YqOccurrenceTableViewCell.h"

#include <algorithm>

namespace vesprane {

namespace {

// Orders by start, then all-day events first, then title without regard to case. Of two events
// that start at midnight, the all-day one comes first even if its title sorts later.
bool comesBefore(const Ref<ZvEvent>& a, const Ref<ZvEvent>& b)
{
    if (a->startDate() != b->startDate())
        return a->startDate() < b->startDate();
    if (a->isAllDay() != b->isAllDay())
        return a->isAllDay();
    return caseInsensitiveCompare(a->title(), b->title()) < 0;
}

bool isFirstDayOfWeek(Date day)
{
    const int weekday = CalCalendar().componentsFromDate(CalendarUnit::Weekday, day).weekday;
    return weekday == Calendar::current().firstWeekday();
}

} // namespace

ZvICSPreviewListController::ZvICSPreviewListController(const Ref<ZvICSPreviewModel>& model) : _model(model)
{
    // The title is set once. It stays true because an import moves events from one list of the
    // model to the other and leaves their total as it was.
    setTitle(localized("ICS_EVENTS", kGeneralTable, CalLocalizedStringForInteger(model->totalEventCount())));
    // One key is enough: the model has changed both of its lists before it announces DidChange for
    // either.
    _modelObservation = model->observe(ZvICSPreviewModel::Key::ImportedEvents,
                                       weakly(this, &ZvICSPreviewListController::_importedEventsChanged));
    _preferenceObservation = NotificationCenter::defaultCenter().addObserver(
        CalendarPreferencesNotification_ShowWeekNumbers,
        [update = weakly(this, &ZvICSPreviewListController::_weekNumbersPreferenceChanged)](const Notification&) {
            // The table is touched on the main queue, whichever thread posts the notification.
            Queue::main().async(update);
        });
}

void ZvICSPreviewListController::viewDidLoad()
{
    buildSections();
    updateImportButton();
    const auto table = tableView();
    table->setTintColor(CalendarAppTintColor());
    table->setRowHeight(YqOccurrenceTableViewCell::kPreferredHeight);
    table->setAllowsSelection(_allowsSubitems);
    table->registerClassForCellReuseIdentifier([](const std::string&) { return make<YqOccurrenceTableViewCell>(); },
                                               YqOccurrenceTableViewCell::reuseIdentifier());
}

void ZvICSPreviewListController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    tintBarsWhileShown(*this);
}

void ZvICSPreviewListController::buildSections()
{
    auto events = _model->allEvents();
    // allEvents() returns a copy, so the model keeps its own order. Being stable, the sort leaves
    // events that compare equal with the imported ones first.
    std::ranges::stable_sort(events, comesBefore);
    _sections.clear();
    for (const auto& event : events) {
        const Date day = event->startCalendarDate().calendarDateForDay().date();
        // Only the last section is compared, which relies on the sort to bring events of one day
        // together. Events on the 3rd, 3rd and 5th give two sections, with two rows and one; the
        // 4th gets none.
        if (_sections.empty() || _sections.back().date() != day)
            _sections.push_back(ZvPreviewSection::sectionWithDate(day));
        _sections.back().addEvent(event);
    }
    const auto& store = _model->eventStore();
    _hasSeveralCalendars = store && store->calendarsForEntityType(EntityType::Event).size() > 1;
}

void ZvICSPreviewListController::setImporting(bool importing)
{
    // std::exchange returns the old value, so setting the same state again does nothing. Before
    // the view loads the flag is just stored, and viewDidLoad() takes it up.
    if (std::exchange(_isImporting, importing) != importing && isViewLoaded())
        updateImportButton();
}

void ZvICSPreviewListController::updateImportButton()
{
    // Only the events that the file lets the user add are counted.
    const int importable = _model->importableEventCount();
    // This comes before the spinner check, so once nothing is left to add the item goes away even
    // while _isImporting is still set.
    if (!_allowsImport || importable == 0) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    // The spinner replaces the item in the bar but not _importButton, which returns with its
    // wording when the import ends.
    if (_isImporting) {
        const auto spinner = make<ActivityIndicator>();
        spinner->startAnimating();
        navigationItem()->setRightBarButtonItem(make<BarButtonItem>(spinner));
        return;
    }
    // A button that names a count keeps it true as events are added one by one; "Add All" stays true by itself.
    if (!_importButton) {
        // Decided once, when the button is first made. With 3 of 5 events importable the title
        // names 3, and then 2 after one is added. With 5 of 5 it says "Add All" and keeps that
        // wording when 4 are left.
        _namesCount = importable < _model->totalEventCount();
        _importButton = make<BarButtonItem>(std::string(), BarButtonItemStyle::Done,
                                            weakly(this, &ZvICSPreviewListController::importAllPressed));
    }
    _importButton->setTitle(_namesCount
                                ? localized("ICS_ADD_SOME", kGeneralTable, CalLocalizedStringForInteger(importable))
                                : localized("ICS_ADD_ALL", kGeneralTable));
    navigationItem()->setRightBarButtonItem(_importButton);
}

void ZvICSPreviewListController::importAllPressed()
{
    if (const auto listener = listDelegate())
        listener->icsPreviewListControllerDidRequestImportAll(this);
}

void ZvICSPreviewListController::_importedEventsChanged(ZvICSPreviewModel::Moment moment)
{
    // At WillChange the lists still hold their old contents. A view that has not loaded misses
    // nothing, since viewDidLoad() builds the sections from the model.
    if (moment != ZvICSPreviewModel::Moment::DidChange || !isViewLoaded())
        return;
    buildSections();
    tableView()->reloadData();
    updateImportButton();
}

void ZvICSPreviewListController::_weekNumbersPreferenceChanged()
{
    // From here on the preference replaces whatever setShowWeekNumbers() was given.
    _showWeekNumbers = CalendarPreferences::sharedPreferences()->showWeekNumbers();
    if (isViewLoaded())
        tableView()->reloadData();
}

int ZvICSPreviewListController::numberOfSectionsInTableView(const Ref<TableView>&)
{
    return static_cast<int>(_sections.size());
}

int ZvICSPreviewListController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    return static_cast<int>(_sections.at(section).events().size());
}

Ref<TableViewCell> ZvICSPreviewListController::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                              IndexPath indexPath)
{
    const ZvPreviewSection& day = _sections.at(indexPath.section);
    const auto& event = day.events().at(indexPath.row);
    const auto cell = as<YqOccurrenceTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(YqOccurrenceTableViewCell::reuseIdentifier()));
    // Events not yet imported belong to the temporary store's calendar, so a colour would say
    // nothing about the user's calendars.
    cell->updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(
        event, day.date().absoluteTime(), _hasSeveralCalendars && _model->isImported(event));
    return cell;
}

Ref<View> ZvICSPreviewListController::tableViewViewForHeaderInSection(const Ref<TableView>&, int section)
{
    const Date day = _sections.at(section).date();
    const auto header = make<CalendarListHeaderCell>(Rect(0, 0, 1, 1), day.absoluteTime());
    // The number appears once a week at most, and not at all when no event starts on the first day
    // of that week.
    header->setShowWeekNumber(_showWeekNumbers && isFirstDayOfWeek(day));
    header->setIndentsForDots(true);
    return header;
}

void ZvICSPreviewListController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // The reference is copied, not bound to the section: a listener that imports the event at once
    // makes the model announce a change, and buildSections() then clears _sections during the call
    // below.
    const auto event = _sections.at(indexPath.section).events().at(indexPath.row);
    if (const auto listener = listDelegate(); listener && _allowsSubitems)
        listener->icsPreviewListControllerDidSelectEvent(this, event);
}

} // namespace vesprane
