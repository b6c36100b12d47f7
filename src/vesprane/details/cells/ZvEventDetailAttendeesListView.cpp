/*
 * Draws names in two columns under headings, either as one list of invitees or as a group for each
 * answer. _shownGroups chooses the groups for drawing and for visibleText, so both give the same
 * names in the same order. sizeThatFits and drawRect share _heightForGroupOfAttendeeNames, which
 * keeps the measured height in step with the drawn one; a change to the spacing has to be made in
 * both the measuring and the drawing code.
 */
#include "vesprane/details/cells/ZvEventDetailAttendeesListView.h"

#include "platform/graphics/Context.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/details/cells/DetailStyle.h"

namespace vesprane {

namespace {

/// The air between two names.
constexpr float kLeading = 4;
constexpr float kColumnGap = 20;

Font nameFont()
{
    return Font::preferred(TextStyle::Caption1);
}

float namePitch()
{
    // Rounded to the screen's pixels, so that the distance between rows stays even down the
    // column.
    return CalRoundToScreenScale(nameFont().lineHeight() + kLeading);
}

std::size_t rowCount(std::span<const std::string> names)
{
    // Rounds up, so an odd name goes to the left column: five names make three rows, three on the
    // left and two on the right.
    return (names.size() + 1) / 2;
}

} // namespace

ZvEventDetailAttendeesListView::ZvEventDetailAttendeesListView()
{
    setOpaque(false);
    // Column widths depend on the bounds, so a resize must draw again rather than stretch the old
    // picture.
    setContentMode(ContentMode::Redraw);
    setUserInteractionEnabled(false);
}

std::vector<ZvEventDetailAttendeesListView::Group> ZvEventDetailAttendeesListView::_shownGroups() const
{
    // The groups view the member lists without copying them, so they must not outlive a change to
    // those lists.
    std::vector<Group> groups{{"INVITEES", _ungroupedNames}};
    if (_groupsNames) {
        groups = {{"ACCEPTED", _acceptedNames},
                  {"MAYBE", _maybeNames},
                  {"DECLINED", _declinedNames},
                  {"NO_REPLY", _noReplyNames}};
    }
    // An answer that nobody gave gets no heading.
    std::erase_if(groups, [](const Group& group) { return group.names.empty(); });
    return groups;
}

float ZvEventDetailAttendeesListView::_heightForGroupOfAttendeeNames(std::span<const std::string> names)
{
    const float heading = CalRoundToScreenScale(2 * nameFont().lineHeight());
    return heading + (names.empty() ? 0 : kLeading + static_cast<float>(rowCount(names)) * namePitch());
}

Size ZvEventDetailAttendeesListView::sizeThatFits(Size) const
{
    constexpr float kNaturalWidth = 260;
    // A single list keeps the height of its heading even when empty, whereas empty groups add
    // nothing.
    if (!_groupsNames)
        return {kNaturalWidth, _heightForGroupOfAttendeeNames(_ungroupedNames)};
    float height = 0;
    for (const Group& group : _shownGroups())
        height += _heightForGroupOfAttendeeNames(group.names);
    return {kNaturalWidth, height};
}

std::string ZvEventDetailAttendeesListView::visibleText() const
{
    Names lines;
    for (const Group& group : _shownGroups()) {
        lines.push_back(localized(group.headingKey, kInvitationsTable));
        lines.insert(lines.end(), group.names.begin(), group.names.end());
    }
    return join(lines, "\n");
}

void ZvEventDetailAttendeesListView::drawRect(Context& context, const Rect&)
{
    float top = 0;
    for (const Group& group : _shownGroups()) {
        _drawInviteesWithStatusStartingAtPointGivenWidth(context, group, {0, top}, bounds().width);
        // The next group starts where the measured height of this one ends.
        top += _heightForGroupOfAttendeeNames(group.names);
    }
}

void ZvEventDetailAttendeesListView::_drawInviteesWithStatusStartingAtPointGivenWidth(Context& context,
                                                                                      const Group& group, Point origin,
                                                                                      float width) const
{
    context.setFillColor(_highlighted ? _highlightedTextColor.value_or(Color::black()) : Color::black());
    drawText(context, localized(group.headingKey, kInvitationsTable), detailBodyFont(), origin, width);

    origin.y += CalRoundToScreenScale(detailBodyFont().lineHeight()) + kLeading;
    // A lone name may use the full width. Otherwise a width of 260 gives columns of (260 - 20) / 2
    // = 120, the right one starting at 140.
    const float column = group.names.size() == 1 ? width : (width - kColumnGap) / 2;
    _drawColumnOfStringsInRangeStartingAtPointGivenWidth(context, group.names.first(rowCount(group.names)), origin,
                                                         column);
    // For a single name this range is empty and draws nothing.
    _drawColumnOfStringsInRangeStartingAtPointGivenWidth(context, group.names.subspan(rowCount(group.names)),
                                                         origin + Point{column + kColumnGap, 0}, column);
}

void ZvEventDetailAttendeesListView::_drawColumnOfStringsInRangeStartingAtPointGivenWidth(
    Context& context, std::span<const std::string> names, Point origin, float width) const
{
    const Rect clip = context.clipBounds();
    const float pitch = namePitch();
    context.setFillColor(_textColor);
    for (const std::string& name : names) {
        // Names outside the area being redrawn are skipped, but the origin still moves on, so
        // those after them keep their places.
        if (clip.intersects({origin, {width, pitch}}))
            drawText(context, name, nameFont(), origin, width);
        origin.y += pitch;
    }
}

} // namespace vesprane
