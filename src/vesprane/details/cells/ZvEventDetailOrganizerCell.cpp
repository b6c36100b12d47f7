/*
 * Names an event's organizer in one of two pairs of labels: the cell's own title and detail
 * labels, or two wrapping labels added for large text sizes. `hasCustomLayout` chooses the pair
 * afresh both in `update` and in `layoutForWidthPosition`, so after a change of text size the row
 * needs an update before its next layout.
 */
#include "vesprane/details/cells/ZvEventDetailOrganizerCell.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/people/names/IdentityStrings.h"

#include <algorithm>

namespace vesprane {

ZvEventDetailOrganizerCell::ZvEventDetailOrganizerCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable, TableViewCellStyle::Value1),
      _headingLabel(make<Label>()),
      _organizerLabel(make<Label>())
{
    for (const auto& label : {_headingLabel, _organizerLabel}) {
        setWraps(*label, true);
        contentView()->addSubview(label);
    }
}

bool ZvEventDetailOrganizerCell::hasCustomLayout() const
{
    return usesLargeDetailText();
}

bool ZvEventDetailOrganizerCell::shouldDisplayForEvent() const
{
    const auto organizer = event() ? event()->organizer() : nullptr;
    return organizer && !organizer->isCurrentUser();
}

bool ZvEventDetailOrganizerCell::update()
{
    if (!shouldDisplayForEvent())
        return false;
    // Both pairs are emptied, since the text size may have changed since the last update and the
    // pair no longer in use would go on showing its words.
    for (const auto& label : {_headingLabel, _organizerLabel, textLabel(), detailTextLabel()})
        label->setText("");

    const std::string name = displayName(event()->organizer()).value_or("");
    Label& heading = hasCustomLayout() ? *_headingLabel : *textLabel();
    Label& value = hasCustomLayout() ? *_organizerLabel : *detailTextLabel();
    heading.setText(localized(isTablet() ? "FROM" : "INVITATION_FROM", kInvitationsTable));
    value.setText(name.empty() ? localized("UNKNOWN", kGeneralTable) : name);
    styleAsPrimary(heading);
    styleAsSecondary(value);
    // Without a name the row gets no indicator, and the base class's layout then gives it no
    // selection style either.
    setAccessoryType(name.empty() ? TableViewCellAccessoryType::None : TableViewCellAccessoryType::DisclosureIndicator);
    return true;
}

void ZvEventDetailOrganizerCell::layoutForWidthPosition(float width, CellPosition position)
{
    constexpr float kTop = 12;
    constexpr float kStandardHeight = 44;
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    if (!hasCustomLayout()) {
        setFrameSize({width, kStandardHeight});
        return;
    }
    // The content's width is used instead of the row's, so that the text wraps before it reaches
    // the accessory.
    const float room = contentRectForBounds({0, 0, width, kStandardHeight}).width - 2 * kDetailMargin;
    // The name goes under the heading's last line, but never higher than one line offset below the
    // top. With an offset of 30, a heading that ends at 36 puts the name at 42, and one that wraps
    // and ends at 50 puts it at 50.
    const float nameTop = std::max(placeLine(*_headingLabel, kTop, room), kTop + detailLineOffset());
    setFrameSize({width, placeLine(*_organizerLabel, nameTop, room) + CalCeilToScreenScale(8.5f)});
}

} // namespace vesprane
