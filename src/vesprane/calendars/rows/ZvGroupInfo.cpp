#include "vesprane/calendars/rows/ZvGroupInfo.h"

#include "platform/foundation/text/Strings.h"
#include "vesprane/calendars/rows/ZvDeclinedCalendarItemInfo.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/core/items/ItemOrder.h"

#include <algorithm>

namespace vesprane {

namespace {

/// Rows without a calendar come last.
bool comesBefore(const Ref<ZvCalendarInfo>& a, const Ref<ZvCalendarInfo>& b)
{
    return a->calendar() && (!b->calendar() || CompareZvCalendars(a->calendar(), b->calendar()) < 0);
}

} // namespace

ZvGroupInfo::ZvGroupInfo(const Ref<ZvSource>& source)
    : _source(source),
      _title(CalDisplayedTitleForSource(source, true)),
      _midSentenceTitle(CalDisplayedTitleForSource(source, false)),
      _typeTitle(CalDisplayedStoreTypeTitleForSource(source))
{
}

ZvGroupInfo::ZvGroupInfo(CustomGroupType type) : _customGroupType(type)
{
    if (type == CustomGroupType::Facebook) {
        setCustomTitleForBeginningOfSentence(localized("FACEBOOK_GROUP_MID_SENTENCE_TITLE", kGeneralTable),
                                             localized("FACEBOOK_GROUP_TITLE", kGeneralTable));
        _showSelectAllButton = false;
    }
}

const std::string& ZvGroupInfo::titleForBeginningOfSentence(bool forBeginning) const
{
    return forBeginning ? _title : _midSentenceTitle;
}

void ZvGroupInfo::setCustomTitleForBeginningOfSentence(std::string midSentence, std::string beginningOfSentence)
{
    _midSentenceTitle = std::move(midSentence);
    _title = std::move(beginningOfSentence);
}

int ZvGroupInfo::sortOrder() const
{
    const auto accounts = CalendarAccountsController::sharedInstance();
    return _customGroupType == CustomGroupType::Facebook ? accounts->sortOrderForSourceType(SourceType::Subscribed)
                                                         : accounts->sortOrderForSource(_source);
}

void ZvGroupInfo::insertCalendarInfo(const Ref<ZvCalendarInfo>& info)
{
    // The argument may be an element of the list that it is about to leave.
    const Ref<ZvCalendarInfo> row(info.get());
    const auto previous = row->group();
    if (previous == this)
        return;
    if (previous)
        previous->removeCalendar(row);
    _infos.insert(std::ranges::upper_bound(_infos, row, comesBefore), row);
    row->setGroup(this);
}

void ZvGroupInfo::insertDeclinedEventsItem()
{
    insertCalendarInfo(make<ZvDeclinedCalendarItemInfo>());
}

void ZvGroupInfo::removeCalendar(const Ref<ZvCalendarInfo>& info)
{
    if (const auto found = std::ranges::find(_infos, info); found != _infos.end()) {
        info->setGroup(nullptr);
        _infos.erase(found);
    }
}

int ZvGroupInfo::numSelectableCalendars() const
{
    return static_cast<int>(std::ranges::count(_infos, false, &ZvCalendarInfo::excludeFromSelectAll));
}

int ZvGroupInfo::numSelectedCalendars() const
{
    const auto counts = [](const auto& info) { return info->selected() && !info->excludeFromSelectAll(); };
    return static_cast<int>(std::ranges::count_if(_infos, counts));
}

ZvCalendarSet ZvGroupInfo::calendarSet() const
{
    ZvCalendarSet calendars;
    for (const auto& info : _infos)
        calendars.insert(info->calendar());
    return calendars;
}

ZvCalendarSet ZvGroupInfo::selectedCalendarSet() const
{
    ZvCalendarSet calendars;
    for (const auto& info : _infos) {
        if (info->selected())
            calendars.insert(info->calendar());
    }
    return calendars;
}

void ZvGroupInfo::_selectRows(bool selected)
{
    _selected = selected;
    for (const auto& info : _infos) {
        if (!info->excludeFromSelectAll())
            info->setSelected(selected);
    }
}

bool ZvGroupInfo::showAddCalendarButton() const
{
    return _source && !showCalendarNameIfSolitary() && _source->constraints().allowsCalendarAddDeleteModify;
}

bool ZvGroupInfo::showCalendarNameIfSolitary() const
{
    return isSubscribed() || (_source && _source->sourceType() == SourceType::Birthdays);
}

std::string ZvGroupInfo::description() const
{
    std::vector<std::string> rows;
    for (const auto& info : _infos)
        rows.push_back(info->description());
    return format("%@ - calendars: (%@)", Object::description(), join(rows, ", "));
}

} // namespace vesprane
