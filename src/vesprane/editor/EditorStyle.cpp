/*
 * Copies fonts, colours, images and views from an optional style provider onto tables, cells and
 * picker views. Where the provider is null or has no value, the standard look or what the target
 * already had remains. Text styling runs in layers, from the general fonts and colours to those of
 * a row's label. Checking a row sets its text colour again, so it belongs after the general text
 * styling.
 */
#include "vesprane/editor/EditorStyle.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/colors/NamedColors.h"

namespace vesprane {

void styleEditorTable(const Ref<TableView>& table, const Ref<ZvStyleProvider>& provider)
{
    table->setTintColor(CalendarAppTintColor());
    // The provider's colour wins on every device. Without one, a tablet gets a light grey and any
    // other device keeps the table's own background.
    if (const auto color = styleOf(provider, &ZvStyleProvider::backgroundColor))
        table->setBackgroundColor(*color);
    else if (isTablet())
        table->setBackgroundColor(Color::rgb(0.906f, 0.914f, 0.933f));
}

void styleCellTexts(const Ref<TableViewCell>& cell, const Ref<ZvStyleProvider>& provider)
{
    if (!provider)
        return;

    // Not every cell has a detail label, so each of the two is tested before use.
    for (const auto& label : {cell->textLabel(), cell->detailTextLabel()}) {
        if (!label)
            continue;
        if (const auto font = provider->defaultTextFont())
            label->setFont(*font);
        if (const auto color = provider->defaultTextColor())
            label->setTextColor(*color);
        if (const auto color = provider->defaultHighlightedTextColor())
            label->setHighlightedTextColor(color);
    }
    // Only a row with a value beside it has a label to set apart. This runs after the loop,
    // because the label's font and colour must replace the general ones.
    if (cell->detailTextLabel())
        styleAsRowLabel(cell->textLabel(), provider);
}

void styleAsRowLabel(const Ref<Label>& label, const Ref<ZvStyleProvider>& provider)
{
    if (const auto font = styleOf(provider, &ZvStyleProvider::editorLabelFont))
        label->setFont(*font);
    if (const auto color = styleOf(provider, &ZvStyleProvider::editorLabelColor))
        label->setTextColor(*color);
}

void styleCellBackground(const Ref<TableViewCell>& cell, const Ref<ZvStyleProvider>& provider)
{
    if (const auto color = styleOf(provider, &ZvStyleProvider::cellBackgroundColor))
        cell->setBackgroundColor(*color);
    if (const auto makeView = styleOf(provider, &ZvStyleProvider::cellBackgroundViewClass))
        cell->setBackgroundView(makeView());
    if (const auto makeView = styleOf(provider, &ZvStyleProvider::cellSelectedBackgroundViewClass))
        cell->setSelectedBackgroundView(makeView());
}

void styleCellAsChecked(const Ref<TableViewCell>& cell, bool checked, const Ref<ZvStyleProvider>& provider)
{
    // An unchecked row never gets an image, whatever the provider offers.
    const auto image = checked ? styleOf(provider, &ZvStyleProvider::cellAccessoryCheckmark) : nullptr;
    const auto color =
        styleOf(provider, checked ? &ZvStyleProvider::checkedTextColor : &ZvStyleProvider::defaultTextColor);

    cell->setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    // Null also clears the image of an earlier check. A checked row without a provider image is
    // left with the standard checkmark.
    cell->setAccessoryView(image ? make<ImageView>(image) : nullptr);
    cell->setTintColor(CalendarAppTintColor());
    // With no colour from the provider the text turns black, even if it had another colour before.
    cell->textLabel()->setTextColor(color.value_or(Color::black()));
}

void stylePickerTableView(const Ref<ZvPickerTableView>& view, const Ref<ZvStyleProvider>& provider)
{
    if (const auto usesKeyboard = styleOf(provider, &ZvStyleProvider::usesKeyboardForDatePicker))
        view->setUsesKeyboard(*usesKeyboard);
    if (const auto black = styleOf(provider, &ZvStyleProvider::usesBlackDatePicker))
        view->setUsesBlackDatePicker(*black);
}

Ref<TableViewCell> makeChoiceCell(const std::string& title, const Ref<ZvStyleProvider>& provider)
{
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(title);
    styleCellTexts(cell, provider);
    styleCellBackground(cell, provider);
    return cell;
}

Ref<TableViewCell> makePickerCell(const Ref<DatePicker>& picker)
{
    const auto cell = make<TableViewCell>();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setTintColor(CalendarAppTintColor());
    // The cell takes the picker's size and lays itself out before the picker goes in, so the
    // flexible width starts from a content view that already fits.
    cell->setFrameSize(picker->frame().size());
    cell->layoutIfNeeded();
    picker->setAutoresizingMask(Autoresizing::FlexibleWidth);
    cell->contentView()->addSubview(picker);
    return cell;
}

} // namespace vesprane
