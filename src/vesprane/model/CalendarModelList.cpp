// The model's list of days, its section for an empty today, and its search.

#include "platform/foundation/text/Strings.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/model/CalendarModel.h"
#include "vesprane/model/cache/OccurrenceCacheSearchDataSource.h"

namespace vesprane {
namespace {

// Lies outside every list of days, so the data source answers 0 or nothing for it. That is how the
// section of an empty today comes to have no rows.
constexpr int kNoDay = -1;

} // namespace

// Three days with occurrences and an empty today make 4 sections.
int CalendarModel::numberOfDaysWithCachedOccurrences()
{
    return _occurrenceCacheDataSource->cachedDayCount() + (_todaySection() != kNoTodaySection);
}

int CalendarModel::numberOfCachedOccurrencesInSection(int section)
{
    return _occurrenceCacheDataSource->countOfOccurrencesAtDayIndex(_dayIndexOfSection(section));
}

std::optional<Date> CalendarModel::dateForCachedOccurrencesInSection(int section)
{
    // `_todaySection()` can itself be -1, so without the first test a section of -1 would pass for
    // today.
    if (section >= 0 && section == _todaySection())
        return CalTodayDate();
    return _occurrenceCacheDataSource->dateAtDayIndex(_dayIndexOfSection(section));
}

Ref<ZvEvent> CalendarModel::cachedOccurrenceAtIndexPath(IndexPath indexPath)
{
    return _occurrenceCacheDataSource->cachedOccurrenceAtIndexPath(
        {_dayIndexOfSection(indexPath.section), indexPath.row});
}

// Turns the data source's day index into a section; `_dayIndexOfSection()` goes the other way.
// With days on the 3rd and the 10th and today the 5th, today is section 1, so the 3rd stays at 0
// and the 10th moves from 1 to 2.
int CalendarModel::sectionForCachedOccurrencesOnDate(Date date)
{
    const int today = _todaySection();
    const int index = _occurrenceCacheDataSource->sectionForCachedOccurrencesOnDate(date);
    if (today == kNoTodaySection)
        return index;
    return date == CalTodayDate() ? today : index + (index >= today);
}

int CalendarModel::sectionForCachedOccurrencesOnDateSectionExistsForDay(Date date, bool* sectionExists)
{
    const int section = sectionForCachedOccurrencesOnDate(date);
    // Asks the data source, not the section list, so a today without occurrences yields false, as
    // does the -1 of an empty list.
    if (sectionExists)
        *sectionExists = _occurrenceCacheDataSource->dateAtDayIndex(_dayIndexOfSection(section)) == date;
    return section;
}

bool CalendarModel::cachedOccurrencesAreLoaded() const
{
    return _occurrenceCacheDataSource->cachedOccurrencesAreLoaded();
}

bool CalendarModel::cachedOccurrencesAreBeingGenerated() const
{
    return _occurrenceCacheDataSource->cachedOccurrencesAreBeingGenerated();
}

void CalendarModel::fetchCachedDaysInBackgroundStartingFromSection(int section)
{
    _occurrenceCacheDataSource->fetchDaysInBackgroundStartingFromSection(section);
}

std::optional<std::string> CalendarModel::searchString() const
{
    const std::lock_guard lock(_filterLock);
    return _searchString;
}

// An absent text means no search. An empty one counts as searching, which hides the section for
// today, yet shows the ordinary list since there is nothing to look for.
void CalendarModel::setSearchString(const std::optional<std::string>& text)
{
    // Must be read before the new text overwrites the old one.
    const bool showedResults = !isAbsentOrEmpty(searchString());
    {
        const std::lock_guard lock(_filterLock);
        _searchString = text;
    }
    _cachedFakeTodayIndex = text ? kNoTodaySection : kTodaySectionUndetermined;

    // From one term to another the search data source is kept and merely searches again. Any other
    // change needs a data source of the other kind, or a fresh one.
    if (showedResults && !isAbsentOrEmpty(text))
        _occurrenceCacheDataSource->searchWithTerm(*text);
    else
        _replaceDataSource();
}

// Builds the data source from the stored search string and selected calendars, so both must be up
// to date before the call.
void CalendarModel::_replaceDataSource()
{
    // Goes first, so that nothing more from the old source is forwarded as the model's own news.
    _dataSourceObservations.clear();
    if (_occurrenceCacheDataSource)
        _occurrenceCacheDataSource->invalidate();

    const auto term = searchString();
    if (isAbsentOrEmpty(term)) {
        _occurrenceCacheDataSource = make<OccurrenceCacheDataSource>(_eventStore, selectedCalendars());
        return;
    }

    const auto results = make<OccurrenceCacheSearchDataSource>(_eventStore, selectedCalendars());
    _occurrenceCacheDataSource = results;
    _dataSourceObservations.push_back(_forward(CalendarDataSourceSearchResultsAvailableNotification, results,
                                               CalendarModelSearchResultsAvailableNotification));
    _dataSourceObservations.push_back(_forward(CalendarDataSourceSearchFoundDateToScrollToNotification, results,
                                               CalendarModelSearchFoundDateToScrollToNotification));
    // Starts only after both subscriptions exist, so that none of its announcements is missed.
    results->searchWithTerm(*term);
}

void CalendarModel::_reloadList()
{
    _occurrenceCacheDataSource->invalidateCachedOccurrences();
    // The place of today depends on the days just dropped. Both resets come before the post, since
    // observers may read the list at once.
    _cachedFakeTodayIndex = kTodaySectionUndetermined;
    _post(CalendarModelCachedOccurrencesChangedNotification);
}

// Every question about a section settles where today is. While that is undetermined, nobody has
// read sections since the last reset, and there is nothing to announce.
void CalendarModel::_reloadIfTodayDetermined()
{
    if (_cachedFakeTodayIndex != kTodaySectionUndetermined)
        _reloadList();
}

int CalendarModel::_todaySection()
{
    if (_cachedFakeTodayIndex == kTodaySectionUndetermined)
        _cachedFakeTodayIndex = _findTodaySection();
    return _cachedFakeTodayIndex;
}

// Finds where an empty today belongs among the days. With the 3rd and the 10th and today the 5th,
// the index is 1 and its day is later, so today takes section 1. With the 3rd and the 4th, the
// index stops at the last day, 1, which is earlier, so today goes behind it as section 2.
int CalendarModel::_findTodaySection() const
{
    if (searchingOccurrences() || !_occurrenceCacheDataSource->supportsFakeTodaySection())
        return kNoTodaySection;

    const Date today = CalTodayDate();
    const int index = _occurrenceCacheDataSource->sectionForCachedOccurrencesOnDate(today);
    const auto day = _occurrenceCacheDataSource->dateAtDayIndex(index);
    // No day at the index means an empty list; an equal day means that today has occurrences and a
    // section already.
    if (!day || *day == today)
        return kNoTodaySection;
    return *day < today ? index + 1 : index;
}

// With today at section 1, sections 0, 1 and 2 become day 0, `kNoDay` and day 1. Without such a
// section the numbers are the same.
int CalendarModel::_dayIndexOfSection(int section)
{
    const int today = _todaySection();
    if (today == kNoTodaySection || section < today)
        return section;
    return section == today ? kNoDay : section - 1;
}

} // namespace vesprane
