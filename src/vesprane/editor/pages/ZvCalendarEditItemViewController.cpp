/*
 * Lets the user pick one writable calendar from a chooser that is embedded as a child controller.
 * Until the view loads, the selection is held here; from then on the chooser's own selection is
 * the one that counts. A pick in the chooser saves and closes the page at once.
 */
#include "vesprane/editor/pages/ZvCalendarEditItemViewController.h"

#include "platform/tallix/objects/ZvCalendar.h"
#include "vesprane/core/Resources.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

ZvCalendarEditItemViewController::ZvCalendarEditItemViewController(const Rect& frame, const Ref<ZvEventStore>& store,
                                                                   const Ref<ZvStyleProvider>& styleProvider,
                                                                   EntityType entityType)
    : ZvEditItemViewController(frame, styleProvider), _store(store), _entityType(entityType)
{
    setTitle(titleForEntityType(entityType));
    // Picking a calendar already ends the page.
    setShowsDoneButton(false);
}

std::string ZvCalendarEditItemViewController::titleForEntityType(EntityType entityType)
{
    return entityType == EntityType::Reminder ? localized("REMINDER_LIST", kReminderEditingTable)
                                              : localized("CALENDAR", kGeneralTable);
}

void ZvCalendarEditItemViewController::loadView()
{
    // Comes first, as the list is later placed inside the view that this creates.
    ZvEditItemViewController::loadView();

    // The limit needs a selected calendar to take the source from; without one the chooser gets no
    // source.
    const auto source = _limitToSource && _selectedCalendar ? _selectedCalendar->source() : nullptr;
    _chooser = make<ZvCalendarChooser>(ChooserSelectionStyle::Single, ChooserDisplayStyle::WritableCalendarsOnly,
                                       _entityType, _store, source);
    _chooser->setStyleProvider(styleProvider());
    setSelectedCalendar(_selectedCalendar);
    // Set after the initial selection, so that this selection cannot reach the delegate method and
    // close the page.
    _chooser->setDelegate(this);

    addChildViewController(_chooser);
    const auto list = _chooser->view();
    styleEditorTable(_chooser->tableView(), styleProvider());
    list->setFrame(view()->bounds());
    list->setAutoresizingMask(Autoresizing::FlexibleSize);
    view()->addSubview(list);
}

Ref<ZvCalendar> ZvCalendarEditItemViewController::selectedCalendar() const
{
    if (!_chooser)
        return _selectedCalendar;
    // An empty selection gives null, even if a calendar was set earlier.
    const ZvCalendarSet selection = _chooser->selectedCalendars();
    return selection.empty() ? nullptr : *selection.begin();
}

void ZvCalendarEditItemViewController::setSelectedCalendar(const Ref<ZvCalendar>& calendar)
{
    _selectedCalendar = calendar;
    // Null is only stored: a chooser that already exists keeps its selection.
    if (_chooser && calendar)
        _chooser->setSelectedCalendars({calendar});
}

void ZvCalendarEditItemViewController::calendarChooserSelectionDidChange(const Ref<ZvCalendarChooser>&)
{
    saveAndDismissWithExtremePrejudice();
}

Size ZvCalendarEditItemViewController::preferredContentSize()
{
    const float width = ZvEditItemViewController::preferredContentSize().width;
    // Asks for the height of the whole list, and takes only the width from the base class.
    return {width, _chooser->tableView()->sizeThatFits(kUnlimitedRoom).height};
}

} // namespace vesprane
