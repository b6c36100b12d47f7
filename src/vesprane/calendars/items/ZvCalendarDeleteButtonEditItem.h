#pragma once

#include "vesprane/calendars/items/ZvCalendarEditItem.h"

namespace vesprane {

/// The row that asks for a calendar's deletion.
class ZvCalendarDeleteButtonEditItem final : public ZvCalendarEditItem {
public:
    /// `action` is a member function of the target, which is not kept alive, or any callable. It may take the item.
    template <class Target, class Callable>
    void setDeleteButtonTargetAction(Target* target, Callable action)
    {
        _action = weakly(target, std::move(action));
    }

    void reset() override { _cell = nullptr; }
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    void calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>& editor, int index) override;

private:
    Ref<TableViewCell> _cell;
    std::function<void(const Ref<ZvCalendarDeleteButtonEditItem>&)> _action;
};

} // namespace vesprane
