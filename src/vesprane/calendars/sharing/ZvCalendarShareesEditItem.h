#pragma once

#include "vesprane/calendars/items/ZvCalendarEditItem.h"
#include "vesprane/calendars/sharing/ZvShareePickerViewController.h"
#include "vesprane/calendars/sharing/ZvShareeViewController.h"

namespace vesprane {

/// The section that lists with whom a calendar is shared, or who shares it with the user. New people and access
/// levels wait for the editor's Done; stopping and resending are saved at once.
class ZvCalendarShareesEditItem final : public ZvCalendarEditItem,
                                        public ZvShareeViewControllerDelegate,
                                        public ZvShareePickerViewControllerDelegate {
public:
    void reset() override { _shareeCells.reset(); }
    bool configureWithCalendar(const Ref<ZvCalendar>& calendar) override;
    int numberOfSubitems() override;
    std::string headerTitle() override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    void calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>& editor, int index) override;
    bool saveStateToCalendar(const Ref<ZvCalendar>& calendar) override;

    void shareeViewControllerDidChangeAccessLevel(const Ref<ZvShareeViewController>&) override { _showChange(); }
    void shareeViewControllerDidCompleteWithAction(const Ref<ZvShareeViewController>& screen,
                                                   ShareeAction action) override;
    void shareePickerViewControllerDidCompleteWithAction(const Ref<ZvShareePickerViewController>& screen,
                                                         ShareePickerAction action) override;
    Ref<ZvEventStore> eventStoreForShareePickerViewController(const Ref<ZvShareePickerViewController>&) override
    {
        return store();
    }

private:
    const std::vector<Ref<TableViewCell>>& shareeCells();
    bool _isSharedWithUser() const;
    Ref<ViewController> _screenForRow(int index, const Rect& frame);
    /// Saves the calendar without the sharee, and with the replacement if there is one. After a failure the calendar
    /// is as it was.
    [[nodiscard]] std::optional<Error> _saveReplacing(const Ref<ZvSharee>& sharee, const Ref<ZvSharee>& replacement);
    void _showChange();
    void _popBackToCalendarEditor(bool changed);

    std::optional<std::vector<Ref<TableViewCell>>> _shareeCells;
    /// Those whom the cells show.
    std::vector<Ref<ZvSharee>> _sharees;
};

} // namespace vesprane
