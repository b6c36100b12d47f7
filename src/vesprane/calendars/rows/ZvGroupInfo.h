#pragma once

#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/objects/ZvSource.h"
#include "vesprane/calendars/rows/ZvCalendarInfo.h"

namespace vesprane {

/// One section of the chooser: the rows of one source, kept in order.
class ZvGroupInfo final : public Object {
public:
    ZvGroupInfo() = default;
    explicit ZvGroupInfo(const Ref<ZvSource>& source);
    explicit ZvGroupInfo(CustomGroupType type);

    const Ref<ZvSource>& source() const { return _source; }
    void setSource(const Ref<ZvSource>& source) { _source = source; }
    const std::string& title() const { return titleForBeginningOfSentence(true); }
    const std::string& titleForBeginningOfSentence(bool forBeginning) const;
    void setCustomTitleForBeginningOfSentence(std::string midSentence, std::string beginningOfSentence);
    /// The kind of account; empty for the local source and for a custom group.
    const std::string& typeTitle() const { return _typeTitle; }
    /// Lower ranks are listed first.
    int sortOrder() const;

    const std::vector<Ref<ZvCalendarInfo>>& calendarInfos() const { return _infos; }
    /// Takes the row away from any other group.
    void insertCalendarInfo(const Ref<ZvCalendarInfo>& info);
    void insertDeclinedEventsItem();
    void removeCalendar(const Ref<ZvCalendarInfo>& info);

    /// All rows, that for declined events among them.
    int numCalendars() const { return static_cast<int>(_infos.size()); }
    int numSelectableCalendars() const;
    int numSelectedCalendars() const;
    Ref<ZvCalendar> calendarAtIndex(int index) const { return _infos.at(index)->calendar(); }
    std::vector<Ref<ZvCalendar>> copyCalendars() const { return calendarSet().allObjects(); }
    ZvCalendarSet calendarSet() const;
    ZvCalendarSet selectedCalendarSet() const;

    /// Whether every selectable row is selected, as the chooser last found.
    bool selected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    void selectAll() { _selectRows(true); }
    void selectNone() { _selectRows(false); }

    bool showAddCalendarButton() const;
    bool showCalendarNameIfSolitary() const;
    /// Never for fewer than two selectable rows.
    bool showSelectAllButton() const { return _showSelectAllButton && numSelectableCalendars() >= 2; }
    void setShowSelectAllButton(bool shows) { _showSelectAllButton = shows; }
    bool isSubscribed() const { return _source && _source->sourceType() == SourceType::Subscribed; }

    std::string description() const override;

private:
    void _selectRows(bool selected);

    std::vector<Ref<ZvCalendarInfo>> _infos;
    Ref<ZvSource> _source;
    CustomGroupType _customGroupType = CustomGroupType::None;
    std::string _title;
    std::string _midSentenceTitle;
    std::string _typeTitle;
    bool _selected = false;
    bool _showSelectAllButton = true;
};

} // namespace vesprane
