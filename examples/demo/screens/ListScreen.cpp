/*
 * Lists events by day, with a search bar and a short spoken-style summary of today above the
 * table. The model holds the loaded days, the selection and the search string, and table sections
 * map directly to its days. Its notifications lead to a table reload or a new summary. Scrolling
 * to today is put off with a flag until layout finds sections to scroll to.
 */
#include "demo/screens/ListScreen.h"

#include "demo/Choices.h"
#include "demo/DemoHost.h"
#include "demo/screens/DetailsScreens.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/SearchBar.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/model/CalendarModel.h"
#include "vesprane/model/list/CalendarListHeaderCell.h"
#include "vesprane/model/list/YqOccurrenceTableViewCell.h"
#include "vesprane/model/summary/ZvEventDescriptionGenerator.h"

#include <algorithm>

namespace demo {
namespace {

using Events = std::vector<Ref<ZvEvent>>;

// Cells and headers read the model afresh whenever the table asks, so a model change has to be
// followed by _reloadList().
class ListScreen final : public ViewController,
                         public TableViewDataSource,
                         public TableViewDelegate,
                         public SearchBarDelegate {
public:
    ListScreen()
    {
        setTitle("Events");
        navigationItem()->setRightBarButtonItem(make<BarButtonItem>(
            "Today", BarButtonItemStyle::Plain, weakly(this, [this] { _scrollToDay(CalTodayDate(), true); })));
        // Kept with the notification subscriptions so that it lasts as long as the screen.
        _observations.push_back(selectShownCalendars(_model));

        _observe(CalendarModelCachedOccurrencesChangedNotification, &ListScreen::_reloadList);
        _observe(CalendarModelSearchResultsAvailableNotification, &ListScreen::_reloadList);
        // The summary covers today and tomorrow, whatever the search, so it has its own
        // notification and leaves the table alone.
        _observe(CalendarModelDisplayedOccurrencesChangedNotification, &ListScreen::_updateSummary);
    }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(Color::barBackground());
        _summary->setFont(Font::preferred(TextStyle::Footnote));
        _summary->setTextColor(Color::informationalText());
        _summary->setNumberOfLines(0);
        _searchBar->setDelegate(this);
        _table->setRowHeight(YqOccurrenceTableViewCell::kPreferredHeight);
        _table->setAvoidsKeyboard(true);
        // The class has to be registered under this identifier before the table asks for rows,
        // since cells are dequeued and cast to this type.
        _table->registerClassForCellReuseIdentifier(
            [](const std::string&) { return make<YqOccurrenceTableViewCell>(); },
            YqOccurrenceTableViewCell::reuseIdentifier());
        _table->setDataSource(this);
        _table->setDelegate(this);
        view()->addSubview(_summary);
        view()->addSubview(_searchBar);
        view()->addSubview(_table);
        _updateSummary();
    }

    void viewWillAppear(bool animated) override { _table->clearSelectionAnimated(animated); }

    void viewDidLayoutSubviews() override
    {
        constexpr float kSummaryTop = 10;
        const Size size = view()->bounds().size();
        const float textWidth = size.width - 2 * kTableMargin;
        // The height follows from the wrapped text at this width, so the views below have to be
        // placed after it.
        _summary->setFrame({kTableMargin, kSummaryTop, textWidth, _summary->sizeThatFits({textWidth, 0}).height});
        // While searching, the summary is hidden and the search bar moves up to the top edge.
        _searchBar->setFrame({0, _summary->isHidden() ? 0 : _summary->frame().maxY(), size.width,
                              _searchBar->sizeThatFits(size).height});
        _table->setFrame({0, _searchBar->frame().maxY(), size.width, size.height - _searchBar->frame().maxY()});

        // The table has its frame by now, which _scrollToDay() needs for its limit. With no
        // sections yet the flag stays set, and a later layout tries again.
        if (_awaitsToday && _table->numberOfSections() > 0) {
            _awaitsToday = false;
            _scrollToDay(CalTodayDate(), false);
        }
    }

    int numberOfSectionsInTableView(const Ref<TableView>&) override
    {
        return _model->numberOfDaysWithCachedOccurrences();
    }

    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int section) override
    {
        return _model->numberOfCachedOccurrencesInSection(section);
    }

    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& table, IndexPath indexPath) override
    {
        // The table creates cells through the registered factory, so the cast expects that type.
        const auto cell = as<YqOccurrenceTableViewCell>(
            table->dequeueReusableCellWithIdentifier(YqOccurrenceTableViewCell::reuseIdentifier()));
        // The section's day is passed as well as the event, because an event over several days can
        // be listed under a day on which it did not start.
        cell->updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(
            _model->cachedOccurrenceAtIndexPath(indexPath), _dayOf(indexPath.section), true);
        return cell;
    }

    float tableViewHeightForHeaderInSection(const Ref<TableView>& table, int) override
    {
        return table->sectionHeaderHeight();
    }

    Ref<View> tableViewViewForHeaderInSection(const Ref<TableView>&, int section) override
    {
        const auto header = make<CalendarListHeaderCell>(Rect(), _dayOf(section));
        header->setShowWeekNumber(CalendarPreferences::sharedPreferences()->showWeekNumbers());
        return header;
    }

    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath) override
    {
        // Puts the keyboard away before the details cover the list.
        _searchBar->resignFirstResponder();
        const auto event = _model->cachedOccurrenceAtIndexPath(indexPath);
        _model->setSelectedOccurrence(event);
        // The model may have no event at this path; then nothing is opened.
        if (event)
            showDetailsOfEvent(*this, event);
    }

    void searchBarTextDidBeginEditing(const Ref<SearchBar>&) override { _setSearching(true); }

    void searchBarTextDidChange(const Ref<SearchBar>&, const std::string& text) override
    {
        // An empty field becomes no search at all, which brings back the ordinary list instead of
        // searching for empty text.
        _model->setSearchString(text.empty() ? std::nullopt : std::optional(text));
        _reloadList();
    }

    void searchBarCancelButtonClicked(const Ref<SearchBar>& bar) override
    {
        bar->setText("");
        bar->resignFirstResponder();
        _setSearching(false);
        // Clears the model's search string and reloads, along the same path as typing.
        searchBarTextDidChange(bar, "");
    }

private:
    void _observe(const char* name, void (ListScreen::*action)())
    {
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(name, _model, weakly(this, action)));
    }

    AbsoluteTime _dayOf(int section) const
    {
        // A section without a date falls back to a default Date, so headers and cells still get a
        // value.
        return _model->dateForCachedOccurrencesInSection(section).value_or(Date()).absoluteTime();
    }

    void _setSearching(bool searching)
    {
        _searchBar->setShowsCancelButtonAnimated(searching, true);
        _summary->setHidden(searching);
        // The search bar's position depends on whether the summary is hidden, so the frames have
        // to be worked out again.
        view()->setNeedsLayout();
    }

    // Compares the search string of the list last shown with the current one, and stores the
    // current one in the same step. Going from no search to "tea" therefore asks for a scroll to
    // today; a further reload for "tea" does not, unless the search is still running.
    void _reloadList()
    {
        // Another list opens at today; the same one stays where the user left it.
        if (std::exchange(_listedSearch, _model->searchString()) != _model->searchString() ||
            _model->searchingOccurrences())
            _awaitsToday = true;
        _table->reloadData();
        // The pending scroll is carried out in viewDidLayoutSubviews(), so a layout is requested
        // even when no frame changes.
        view()->setNeedsLayout();
    }

    void _scrollToDay(Date day, bool animated)
    {
        const int section = _model->sectionForCachedOccurrencesOnDate(day);
        // The furthest offset that still fills the table: content 1000 high in a table of 600
        // gives 400, so a section at 700 is scrolled to 400. Content shorter than the table gives
        // 0.
        const float lowest = std::max(0.f, _table->contentSize().height - _table->bounds().height);
        _table->setContentOffsetAnimated({0, std::min(_table->rectForSection(section).y, lowest)}, animated);
        // Loads the days around the new position ahead of the user's scrolling.
        _model->fetchCachedDaysInBackgroundStartingFromSection(section);
    }

    Events _attendedEvents(int daysFromToday) const
    {
        const auto day =
            ZvCalendarDate(CalTodayDate(), _model->calendar().timeZone()).calendarDateByAddingDays(daysFromToday);
        // Waits for the day to load, so the summary is not built from a half-filled day.
        Events events = _model->occurrencesForDayWaitForLoad(day.components(), true)->occurrences();
        // Declined and cancelled events are left out, so they neither appear in the summary nor
        // count as an earlier event of the day.
        std::erase_if(events, [](const auto& event) {
            return ZvEventDisplaysAsDeclined(event) || event->status() == EventStatus::Cancelled;
        });
        return events;
    }

    void _updateSummary()
    {
        const Events today = _attendedEvents(0);
        Events birthdays;
        Events next;
        // Turns false once an event with a time has already ended today. All-day events and
        // birthdays do not affect it.
        bool firstInDay = true;
        // Takes the first unfinished event and those that start with it, so it relies on events in
        // order of start. At 10:00, with events at 8–9, 9:30–11 and 12–13, the first clears
        // firstInDay, the second is chosen although it has begun, and the third is left out.
        for (const auto& event : today) {
            // Tested before the all-day case, which would otherwise skip birthdays that last all
            // day.
            if (event->birthdayPersonID() != kNoPersonID)
                birthdays.push_back(event);
            else if (event->isAllDay())
                continue;
            else if (event->endDate() <= CalNowDate())
                firstInDay = false;
            else if (next.empty() || event->startDate() == next[0]->startDate())
                next.push_back(event);
        }

        std::vector<std::string> sentences{
            _generator->naturalLanguageDescriptionForBirthdayEvents(birthdays).value_or(""),
            _generator->naturalLanguageDescriptionForUpcomingEventsFirstInDay(next, firstInDay).value_or(""),
            _generator->tomorrowSnippetForUpcomingEventsWithTodayEvents(_attendedEvents(1), today)};
        // Empty parts are removed before joining, so that a day without birthdays does not begin
        // with a stray space.
        std::erase(sentences, "");
        _summary->setText(join(sentences, " "));
    }

    const Ref<CalendarModel> _model = make<CalendarModel>();
    const Ref<ZvEventDescriptionGenerator> _generator = make<ZvEventDescriptionGenerator>();
    const Ref<Label> _summary = make<Label>();
    const Ref<SearchBar> _searchBar = make<SearchBar>();
    const Ref<TableView> _table = make<TableView>();
    // The search string of the list last shown, or nothing for the ordinary list; written in
    // _reloadList().
    std::optional<std::string> _listedSearch;
    // Starts true so that the first layout with sections opens the list at today.
    bool _awaitsToday = true;
    // Declared last and so destroyed first: the subscriptions end before the views and the model
    // that their handlers use.
    std::vector<Subscription> _observations;
};

} // namespace

void openList(DemoHost& host)
{
    // A new screen, with its own model, is made each time, so a search or scroll position is not
    // carried over.
    host.showInNavigation(make<ListScreen>(), ModalPresentationStyle::FullScreen);
}

} // namespace demo
