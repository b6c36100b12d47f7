#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/dates/Date.h"
#include "vesprane/core/Prelude.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit {
class DatePicker;
class TableViewCell;
class View;
class ViewController;
} // namespace toolkit

namespace vesprane {

class ZvCalendarItemEditItem;

/// What an item wants done when a date picker that it has borrowed changes its date.
using DatePickingAction = std::function<void(const Ref<DatePicker>& picker)>;

/// The editor as its items see it. Index paths are the item's own: the section is one of its subsections.
class ZvCalendarItemEditItemDelegate {
public:
    using Item = Ref<ZvCalendarItemEditItem>;
    using Rows = std::vector<IndexPath>;
    using CellActions = std::function<void(const Ref<TableViewCell>& cell)>;

    /// For the alerts that an item shows itself.
    virtual std::string defaultAlertTitleForEditItem(const Item& item) = 0;
    /// The screen from which the item pushes and presents others.
    virtual Ref<ViewController> viewControllerForEditItem(const Item&) = 0;

    virtual void editItemDidStartEditing(const Item&) {}
    virtual void editItemDidEndEditing(const Item&) {}
    /// The item has written a value into the event or reminder.
    virtual void editItemDidCommitFromDetailViewController(const Item&, bool /*fromDetailViewController*/) {}
    virtual void editItemTextChanged(const Item&) {}
    /// The return key was pressed in a field whose tag is its place in the order of focus.
    virtual void editItemTextViewShouldReturn(const Item&, const Ref<View>& /*field*/) {}
    virtual void editItemWantsKeyboardPinned(const Item&, bool /*pinned*/) {}
    /// Starts or ends the item's veto on Done.
    virtual void editItemWantsDoneButtonDisabled(const Item&, bool /*disabled*/) {}

    void editItemWantsRowInsertionsRowDeletions(const Item& item, const Rows& insertions, const Rows& deletions)
    {
        editItemWantsRowInsertionsRowDeletionsRowReloads(item, insertions, deletions, {});
    }
    virtual void editItemWantsRowInsertionsRowDeletionsRowReloads(const Item&, const Rows& /*insertions*/,
                                                                  const Rows& /*deletions*/, const Rows& /*reloads*/)
    {
    }
    virtual void editItemWantsRowReload(const Item&, IndexPath) {}
    virtual void editItemWantsIndexPathsScrolledToVisible(const Item&, const Rows&) {}
    /// The actions run at once, with null for a row that is out of view.
    virtual void editItemPerformActionsOnCellAtSubitemInSubsectionActions(const Item&, int /*subitem*/,
                                                                          int /*subsection*/, const CellActions&)
    {
    }
    virtual void editItemRequiresHeightChange(const Item&) {}
    virtual void editItemRequiresPopoverSizeUpdate(const Item&) {}

    /// For an editor whose host keeps one date picker for all rows.
    virtual void editItemWillBeginDatePickingWithDateActionAnimatedForSubitemInSubsection(
        const Item&, Date, const DatePickingAction&, bool /*animated*/, int /*subitem*/, int /*subsection*/)
    {
    }
    virtual void editItemDidEndDatePickingAnimated(const Item&, bool /*animated*/) {}

protected:
    ~ZvCalendarItemEditItemDelegate() = default;
};

} // namespace vesprane
