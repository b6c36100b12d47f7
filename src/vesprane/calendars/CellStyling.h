#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/ZvStyleProvider.h"

// The tables and cells that the chooser and the calendar editor share, and a style provider's look for them.
namespace vesprane {

/// A grouped table that fills the application frame and follows its parent's size.
Ref<TableView> makeStyledTable(const Ref<ZvStyleProvider>& provider);
void applyTextStyle(const Ref<ZvStyleProvider>& provider, const Ref<TableViewCell>& cell);
void applyBackgroundStyle(const Ref<ZvStyleProvider>& provider, const Ref<TableViewCell>& cell);

/// A row that is one centred command.
Ref<TableViewCell> makeButtonCell(const std::string& title, const Color& color);

/// A row that cannot be selected, with a switch that reports to the target.
template <class Target>
Ref<TableViewCell> makeSwitchCell(const std::string& title, bool isOn, Target* target,
                                  void (Target::*action)(const Ref<Switch>&))
{
    const auto toggle = make<Switch>();
    toggle->setOn(isOn);
    toggle->addTargetActionForControlEvents(target, action, ControlEvent::ValueChanged);

    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(title);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setAccessoryView(toggle);
    return cell;
}

/// The room that a screen has in a popover.
inline constexpr Size kLargestPopoverContent{320, 1100};

} // namespace vesprane
