#pragma once

#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// The page that chooses one of the writable calendars or lists, and ends as soon as one is tapped.
class ZvCalendarEditItemViewController final : public ZvEditItemViewController, public ZvCalendarChooserDelegate {
public:
    ZvCalendarEditItemViewController(const Rect& frame, const Ref<ZvEventStore>& store,
                                     const Ref<ZvStyleProvider>& styleProvider = nullptr,
                                     EntityType entityType = EntityType::Event);

    /// What the page, and the row that opens it, are called.
    static std::string titleForEntityType(EntityType entityType);

    /// Null while the list shows no calendar as chosen.
    Ref<ZvCalendar> selectedCalendar() const;
    void setSelectedCalendar(const Ref<ZvCalendar>& calendar);
    /// Offers only the calendars of the selected one's account. Set before the view loads.
    bool limitToSource() const { return _limitToSource; }
    void setLimitToSource(bool limits) { _limitToSource = limits; }

    void loadView() override;
    Size preferredContentSize() override;
    void calendarChooserSelectionDidChange(const Ref<ZvCalendarChooser>& chooser) override;

private:
    const Ref<ZvEventStore> _store;
    const EntityType _entityType;
    bool _limitToSource = false;
    Ref<ZvCalendar> _selectedCalendar;
    Ref<ZvCalendarChooser> _chooser;
};

} // namespace vesprane
