/*
 * Shows a centred button for events whose constraints say isFacebook, and opens the event's URL on
 * a tap. ZvEventURLDetailItem tests the same flag the other way round, so an event never gets both
 * rows.
 */
#include "vesprane/details/items/ZvEventFacebookButtonDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/text/Links.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

bool ZvEventFacebookButtonDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    return event()->constraints().isFacebook;
}

Ref<TableViewCell> ZvEventFacebookButtonDetailItem::makeCell()
{
    constexpr float kFontSize = 17;
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(localized("VIEW_ON_FACEBOOK", kGeneralTable));
    cell->textLabel()->setTextAlignment(TextAlignment::Center);
    cell->textLabel()->setFont(Font::boldSystem(kFontSize));
    cell->textLabel()->setTextColor(Color::tableCellBlueText());
    return cell;
}

void ZvEventFacebookButtonDetailItem::eventViewControllerDidSelectSubitem(const Ref<ViewController>&, int)
{
    // A missing URL or one that isHarmlessLink rejects makes the tap do nothing. The base method
    // is not called, so no page is pushed and no start of editing is reported.
    if (const auto url = event()->URL(); url && isHarmlessLink(*url))
        openLink(url->absoluteString());
}

} // namespace vesprane
