/*
 * Shows an event's URL as readable text beside or below a heading. The constructor and update both
 * take the URL from the event and pass it through setURL, which keeps the text that is read apart
 * from the link that is followed. Layout measures whatever text setURL gave last, so it belongs
 * after update.
 */
#include "vesprane/details/cells/ZvEventDetailURLCell.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/text/Links.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/cells/ZvTextViewWithLabelTextMetrics.h"
#include "vesprane/details/cells/DetailStyle.h"

namespace vesprane {

namespace {

// Escapes are decoded for reading, so a%20b shows as a b. Where decoding yields nothing, the URL
// is shown as it was written.
std::string displayedText(const Url& url)
{
    if (url.hasScheme("message"))
        return localized("SHOW_IN_MAIL", kGeneralTable);
    return removingPercentEscapes(url.absoluteString()).value_or(url.absoluteString());
}

} // namespace

ZvEventDetailURLCell::ZvEventDetailURLCell(const Ref<ZvEvent>& event, bool editable, TableViewCellStyle style)
    : ZvEventDetailCell(event, editable, style),
      _headingLabel(make<Label>()),
      _urlView(make<ZvTextViewWithLabelTextMetrics>())
{
    _headingLabel->setText(localized("URL", kGeneralTable));
    // A link detected in the decoded text could lead somewhere else than the URL does.
    _urlView->setDataDetectorTypes(DataDetectorTypes::None);
    _urlView->setShowsLinkSheets(!isTablet());
    // The negative left inset cancels the view's own text margin, so the text starts at the x that
    // layout gives the frame.
    _urlView->setContentInset({.top = -4, .left = -_urlView->textMargins().left, .right = -8});
    contentView()->addSubview(_headingLabel);
    contentView()->addSubview(_urlView);
    setURL(event ? event->URL() : std::nullopt);
}

void ZvEventDetailURLCell::setURL(const std::optional<Url>& url)
{
    // The link holds the undecoded URL, and a URL that fails the check still has its text shown.
    const std::string link = url && isHarmlessLink(*url) ? url->absoluteString() : std::string();
    _urlView->setAttributedText(AttributedText(url ? displayedText(*url) : std::string(), {.link = link}));
}

bool ZvEventDetailURLCell::update()
{
    const auto url = event() ? event()->URL() : std::nullopt;
    setURL(url);
    styleAsPrimary(*_headingLabel);
    styleAsSecondary(*_urlView);
    return url.has_value();
}

void ZvEventDetailURLCell::layoutForWidthPosition(float width, CellPosition position)
{
    constexpr float kGapAfterHeading = 5;
    constexpr float kTallestURL = 1000;
    constexpr float kUnusedBottomMargin = 3;
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    placeLine(*_headingLabel, kDetailHeadingTop, width - 2 * kDetailMargin);

    const bool besideHeading = position == CellPosition::Only;
    const EdgeInsets inset = _urlView->contentInset();
    // The heading has to be placed before this, as x may come from its right edge.
    const float x = besideHeading ? _headingLabel->frame().maxX() + kGapAfterHeading : kDetailMargin;
    const float y = kDetailHeadingTop + inset.top + (besideHeading ? 0 : detailLineOffset());
    // Subtracting the right inset of -8 adds 8 points, so the frame runs that far into the margin.
    const float room = width - x - kDetailMargin - inset.right;
    _urlView->setTextAlignment(besideHeading ? TextAlignment::Right : TextAlignment::Left);
    _urlView->setFrame({x, y, room, _urlView->sizeThatFits({room, kTallestURL}).height});
    setFrameSize({width, CalCeilToScreenScale(_urlView->frame().maxY() - kUnusedBottomMargin)});
}

} // namespace vesprane
