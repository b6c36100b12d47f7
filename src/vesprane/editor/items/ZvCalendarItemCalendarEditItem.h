/*
 * Declares a row that works for events and for reminders alike, with the entity type given at
 * construction choosing between the two.
 */
#pragma once

#include "vesprane/editor/ZvCalendarItemEditItem.h"

namespace vesprane {

/// The row that moves an event to another calendar, or a reminder to another list.
class ZvCalendarItemCalendarEditItem final : public ZvCalendarItemEditItem {
public:
    explicit ZvCalendarItemCalendarEditItem(EntityType entityType = EntityType::Event) : _entityType(entityType) {}

    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    bool shouldAppearWithVisibility(EditItemVisibility visibility) const override;
    // The chosen calendar brings its own constraints, which decide for example which alerts and
    // repeats are possible, so the other rows have to be configured again after a commit.
    bool requiresReconfigurationOnCommit() const override { return true; }
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;

private:
    bool _hasChoice() const;
    std::string _listTitle() const;

    const EntityType _entityType;
};

} // namespace vesprane
