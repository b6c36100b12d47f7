#pragma once

#include "platform/tallix/Types.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"
#include "vesprane/core/ZvStyleProvider.h"
#include "vesprane/editor/ZvCalendarItemEditItemDelegate.h"

namespace vesprane {

class ZvCalendarItemEditor;

/// How much of its form an editor shows.
enum class EditItemVisibility { Collapsed = 0, Expanded = 1 };

/// One field of the item editor. It owns consecutive sections, its subsections, and their rows, its subitems; makes
/// their cells, opens their pages, and writes what the user chose into the event or reminder.
class ZvCalendarItemEditItem : public Object, public ZvEditItemViewControllerDelegate {
public:
    using Editor = Ref<ZvCalendarItemEditor>;

    // What is edited

    /// Resets the item when there is no longer anything to edit, and always refreshes it.
    virtual void setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store);
    const Ref<ZvCalendarItem>& calendarItem() const { return _calendarItem; }
    const Ref<ZvEventStore>& store() const { return _store; }
    virtual void refreshFromCalendarItemAndStore() {}
    /// Drops cached cells and values.
    virtual void reset() {}
    virtual void applicationDidResume() {}

    Ref<ZvCalendarItemEditItemDelegate> delegate() const { return _delegate.lock(); }
    virtual void setDelegate(Weak<ZvCalendarItemEditItemDelegate> delegate) { _delegate = std::move(delegate); }
    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    virtual void setStyleProvider(const Ref<ZvStyleProvider>& provider) { _styleProvider = provider; }
    /// The field to which the item has given the focus.
    const Ref<Responder>& selectedResponder() const { return _selectedResponder; }
    virtual void setSelectedResponder(const Ref<Responder>& responder) { _selectedResponder = responder; }

    // Whether it shows. The calendar may be null.

    /// Adapts the item to what the calendar can hold, and answers whether it shows.
    virtual bool configureForCalendarConstraints(const Ref<ZvCalendar>& calendar);
    virtual bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>&) const { return true; }
    /// Whether a value of this item can change which items show.
    virtual bool requiresReconfigurationOnCommit() const { return false; }
    virtual bool shouldAppearWithVisibility(EditItemVisibility) const { return true; }

    // Rows

    virtual int numberOfSubsections() { return 1; }
    virtual int numberOfSubitemsInSubsection(int /*subsection*/) { return 1; }
    /// 0 asks for the table's standard height.
    virtual float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width);
    virtual Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) = 0;
    /// Gives a cell the style provider's look.
    virtual void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                               int subsection);
    /// The footer lies under the last subsection.
    virtual float footerHeightForWidth(float /*width*/) { return 0; }
    virtual Ref<View> footerView() { return nullptr; }

    // Selection

    virtual bool editorCanSelectSubitemInSubsection(const Editor&, int /*subitem*/, int /*subsection*/) { return true; }
    /// Pushes the row's page, if it has one, and starts editing.
    virtual void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection);
    virtual void editorDidDeselectSubitemInSubsection(const Editor&, int /*subitem*/, int /*subsection*/) {}
    virtual bool editorShouldClearSelectionFromSubitemInSubsection(const Editor& editor, int subitem, int subsection);
    virtual void editorDidScroll(const Editor&) {}
    virtual void editorDidStartEditingItem(const Editor&, const Ref<ZvCalendarItemEditItem>&) {}

    // Editing

    /// Whether the item edits inside its rows.
    virtual bool isInline() const { return false; }
    virtual bool shouldPinKeyboard() const { return true; }
    virtual void endInlineEditing() {}
    virtual bool usesDetailViewControllerForSubitemInSubsection(int /*subitem*/, int /*subsection*/)
    {
        return !isInline();
    }
    virtual Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& /*frame*/,
                                                                                           int /*subitem*/,
                                                                                           int /*subsection*/)
    {
        return nullptr;
    }
    /// Writes what the item still holds into the event or reminder, after ending an open page as its Done does, or by
    /// force as going back does. False only while a page refuses to end: the editor does not go on then. An item that
    /// keeps its value only while a page is open has `writePendingValue` to write it.
    virtual bool saveAndDismissWithForce(bool force);
    /// The view of the open page, if there is one.
    Ref<View> viewForActionSheet() const;

    void editItemViewControllerDidCompleteWithAction(const Ref<ViewController>& page, EditPageAction action) override;
    void editItemViewControllerWantsKeyboardPinned(bool pinned) override;

    // Reports to the editor, which are dropped without one

    void notifyDidStartEditing();
    void notifyDidEndEditing();
    void notifySubitemDidCommitInSubsection(int subitem, int subsection);
    void notifyTextChanged();
    void notifyRequiresHeightChange();

protected:
    /// Writes what the item holds and the event or reminder does not yet; called when the item is saved, after its
    /// open page has ended.
    virtual void writePendingValue() {}
    /// A styled row with a title, a value and a disclosure indicator.
    Ref<TableViewCell> makeDisclosureCell(const std::string& title, const std::string& value, int subitem = 0,
                                          int subsection = 0);

private:
    Ref<ZvCalendarItem> _calendarItem;
    Ref<ZvEventStore> _store;
    Weak<ZvCalendarItemEditItemDelegate> _delegate;
    Ref<ZvStyleProvider> _styleProvider;
    Ref<Responder> _selectedResponder;
    Ref<ViewController> _openPage;
};

} // namespace vesprane
