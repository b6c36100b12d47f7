#pragma once

#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/ZvStyleProvider.h"
#include "vesprane/core/cells/ZvPickerTableView.h"

// The look that the editors and their pages share. The provider may always be null.
namespace vesprane {

/// The width of an editor or a page on a tablet.
constexpr float kEditorPopoverWidth = 320;
/// The room to offer a view in order to learn the size of its content.
constexpr Size kUnlimitedRoom{2147483648.f, 2147483648.f};

/// The provider's background, or else the standard one of the device, and the calendar's tint.
void styleEditorTable(const Ref<TableView>& table, const Ref<ZvStyleProvider>& provider);
/// The provider's fonts and text colours.
void styleCellTexts(const Ref<TableViewCell>& cell, const Ref<ZvStyleProvider>& provider);
/// The provider's look for the label of a row, as opposed to its value.
void styleAsRowLabel(const Ref<Label>& label, const Ref<ZvStyleProvider>& provider);
/// The provider's background colour and background views.
void styleCellBackground(const Ref<TableViewCell>& cell, const Ref<ZvStyleProvider>& provider);
/// Gives a cell the checkmark of a chosen row, or takes it away.
void styleCellAsChecked(const Ref<TableViewCell>& cell, bool checked, const Ref<ZvStyleProvider>& provider);

/// Whether the provider wants the keyboard instead of the picker, and the black picker.
void stylePickerTableView(const Ref<ZvPickerTableView>& view, const Ref<ZvStyleProvider>& provider);

/// A styled row of a list of choices, not yet checked.
Ref<TableViewCell> makeChoiceCell(const std::string& title, const Ref<ZvStyleProvider>& provider);
/// A row that is all one date picker.
Ref<TableViewCell> makePickerCell(const Ref<DatePicker>& picker);

} // namespace vesprane
