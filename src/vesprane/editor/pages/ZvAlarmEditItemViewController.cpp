/*
 * Runs the page on which one alert gets its time. When the view loads, the alarm is matched
 * against the table's presets and the fitting row is checked. A tap in the table then comes back
 * through alarmTableDidChangeAlarm, which updates the alarm and leaves the page.
 */
#include "vesprane/editor/pages/ZvAlarmEditItemViewController.h"

#include "platform/tallix/objects/ZvAlarm.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/AlarmStrings.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

constexpr TimeInterval kImmediateAlarmDelay = 5;

} // namespace

ZvAlarmEditItemViewController::ZvAlarmEditItemViewController(const Rect& frame,
                                                             const Ref<ZvStyleProvider>& styleProvider)
    : ZvEditItemViewController(frame, styleProvider), _table(make<CalendarEventAlarmTable>(frame))
{
    setTitle(localized("ALERT_DETAIL_NAV_TITLE", kGeneralTable));
    _table->setAlarmTableDelegate(this);
    _table->setStyleProvider(styleProvider);
    _table->setShouldAllowAlarmsTriggeringAfterStartDate(false);
}

void ZvAlarmEditItemViewController::loadView()
{
    styleEditorTable(_table, styleProvider());
    // The all-day and after-start settings decide the presets and may have changed since the table
    // was made.
    _table->reloadData();
    setView(_table);
}

void ZvAlarmEditItemViewController::viewDidLoad()
{
    ZvEditItemViewController::viewDidLoad();

    const int preset = _presetMatchingAlarm();
    if (_alarm && preset == kNoAlarmPreset)
        setCustomString(allDay() ? localizedAllDayDescription(_alarm) : localizedDescription(_alarm));
    else
        setPresetIdentifier(preset);
}

int ZvAlarmEditItemViewController::_presetMatchingAlarm() const
{
    // An alarm at a fixed date has no offset to compare, so it is shown as custom.
    if (!_alarm || _alarm->isAbsolute())
        return kNoAlarmPreset;
    for (int index = 0; index < _table->countOfPresets(); ++index) {
        const int preset = _table->presetIdentifierAtIndex(index);
        // Only an exact match counts: 1800 seconds before a timed event is preset 3, while 1700
        // seconds is custom.
        if (_table->intervalForPresetIdentifier(preset) == _alarm->relativeOffset())
            return preset;
    }
    return kNoAlarmPreset;
}

void ZvAlarmEditItemViewController::alarmTableDidChangeAlarm(const Ref<CalendarEventAlarmTable>& table)
{
    if (table->createsImmediateAlarms()) {
        // Replaces the alarm, while a preset changes the existing one.
        _alarm = ZvAlarm::alarmWithAbsoluteDate(Date::now() + kImmediateAlarmDelay);
    } else if (presetIdentifier() != kNoAlarmPreset) {
        if (!_alarm)
            _alarm = make<ZvAlarm>();
        _alarm->setRelativeOffset(table->intervalForPresetIdentifier(presetIdentifier()));
    } else if (!customSelected()) {
        _alarm = nullptr;
    }
    popIfNonModal();
}

} // namespace vesprane
