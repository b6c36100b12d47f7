#pragma once

#include "platform/foundation/Error.h"
#include "platform/tallix/Types.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class NavigationController;
class TableView;
} // namespace toolkit

namespace vesprane {

class ZvCalendarEditItem;
class ZvCalendarEditor;
class ZvStyleProvider;

/// What the calendar editor offers its items.
class ZvCalendarEditItemDelegate {
public:
    /// The user has changed something.
    virtual void calendarItemStartedEditing(const Ref<ZvCalendarEditItem>& item) = 0;
    /// -1 for an item that is not shown.
    virtual int sectionForCalendarEditItem(const Ref<ZvCalendarEditItem>& item) = 0;
    virtual Ref<NavigationController> owningNavigationController() = 0;
    virtual Ref<TableView> tableView() = 0;

protected:
    ~ZvCalendarEditItemDelegate() = default;
};

/// One section of the calendar editor. The calendar is null while a new one is being described.
class ZvCalendarEditItem : public Object {
public:
    const Ref<ZvCalendar>& calendar() const { return _calendar; }
    virtual void setCalendarStore(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& store);
    Ref<ZvCalendarEditItemDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvCalendarEditItemDelegate> delegate) { _delegate = std::move(delegate); }
    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    void setStyleProvider(const Ref<ZvStyleProvider>& provider) { _styleProvider = provider; }

    /// Drops what was made from the calendar's values, which may have changed.
    virtual void reset() {}
    /// False leaves the section out.
    virtual bool configureWithCalendar(const Ref<ZvCalendar>&) { return true; }

    virtual int numberOfSubitems() { return 1; }
    virtual std::string headerTitle() { return {}; }
    virtual Ref<View> footerViewForSection() { return nullptr; }
    virtual float footerHeightForSection() { return 0; }
    virtual float defaultCellHeightForSubitemAtIndexForWidth(int index, float width);
    virtual Ref<TableViewCell> cellForSubitemAtIndex(int /*index*/) { return nullptr; }
    virtual void layoutForWidth(float /*width*/) {}
    virtual void calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>&, int /*index*/) {}

    /// Writes the user's choice into the calendar, and says whether there was one to write.
    virtual bool saveStateToCalendar(const Ref<ZvCalendar>&) { return false; }
    virtual bool becomeFirstResponder() { return false; }
    void applyStyleProviderToCell(const Ref<TableViewCell>& cell) const;

protected:
    const Ref<ZvEventStore>& store() const { return _store; }
    void notifyStartedEditing();
    /// Null outside an editor that is in one.
    Ref<NavigationController> navigationController() const;

private:
    Ref<ZvEventStore> _store;
    Ref<ZvCalendar> _calendar;
    Weak<ZvCalendarEditItemDelegate> _delegate;
    Ref<ZvStyleProvider> _styleProvider;
};

/// Tells the user, on the next turn of the run loop, why the store refused to save a calendar.
void presentCalendarSaveFailure(const Error& error);

} // namespace vesprane
