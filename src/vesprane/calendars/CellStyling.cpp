/*
 * Makes tables and button cells, and lays a style provider's look over tables and cells. Each
 * property is asked for through `styleOf` and set only if that yields a value, so whatever a
 * provider leaves out keeps the toolkit's own look. Text and background are applied separately, to
 * a cell that the caller has made.
 */
#include "vesprane/calendars/CellStyling.h"

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/views/Application.h"

namespace vesprane {

Ref<TableView> makeStyledTable(const Ref<ZvStyleProvider>& provider)
{
    const auto table = make<TableView>(Application::shared().applicationFrame(), TableViewStyle::Grouped);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    if (const auto color = styleOf(provider, &ZvStyleProvider::backgroundColor))
        table->setBackgroundColor(*color);
    if (const auto color = styleOf(provider, &ZvStyleProvider::cellSeparatorColor))
        table->setSeparatorColor(*color);
    return table;
}

void applyTextStyle(const Ref<ZvStyleProvider>& provider, const Ref<TableViewCell>& cell)
{
    if (const auto font = styleOf(provider, &ZvStyleProvider::defaultTextFont))
        cell->textLabel()->setFont(*font);
    if (const auto color = styleOf(provider, &ZvStyleProvider::defaultTextColor))
        cell->textLabel()->setTextColor(*color);
    if (const auto color = styleOf(provider, &ZvStyleProvider::defaultHighlightedTextColor))
        cell->textLabel()->setHighlightedTextColor(color);
}

void applyBackgroundStyle(const Ref<ZvStyleProvider>& provider, const Ref<TableViewCell>& cell)
{
    if (const auto color = styleOf(provider, &ZvStyleProvider::cellBackgroundColor)) {
        cell->setBackgroundColor(*color);
        // Follows the colour, as a cell marked opaque with a translucent colour would not let what
        // lies behind it be drawn.
        cell->setOpaque(color->isOpaque());
    }
    // The provider hands out a function and not a view, because a view can sit in one parent only;
    // calling it here gives the cell a view of its own.
    if (const auto makeView = styleOf(provider, &ZvStyleProvider::cellBackgroundViewClass))
        cell->setBackgroundView(makeView());
    if (const auto makeView = styleOf(provider, &ZvStyleProvider::cellSelectedBackgroundViewClass))
        cell->setSelectedBackgroundView(makeView());
}

Ref<TableViewCell> makeButtonCell(const std::string& title, const Color& color)
{
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(title);
    cell->textLabel()->setTextColor(color);
    cell->textLabel()->setTextAlignment(TextAlignment::Center);
    return cell;
}

} // namespace vesprane
