/*
 * Shows an event's notes in a text view that does not scroll, cut to a number of lines unless the
 * device is a tablet. `update` fills in the text and fonts, and `layoutForWidthPosition` then
 * measures that text, notes whether it was cut and sets the cell's height, so a layout before the
 * update would measure old text.
 */
#include "vesprane/details/cells/ZvEventDetailNotesCell.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/TextView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/details/cells/DetailStyle.h"

#include <cmath>

namespace vesprane {

namespace {

constexpr float kNotesTopInset = -4;

} // namespace

Ref<TextView> makeNotesTextView()
{
    const auto view = make<TextView>();
    view->setEditable(false);
    view->setFont(detailBodyFont());
    view->setTextAlignment(TextAlignment::Natural);
    view->setDataDetectorTypes(DataDetectorTypes::All);
    view->setShowsLinkSheets(!isTablet());
    return view;
}

ZvEventDetailNotesCell::ZvEventDetailNotesCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable), _headingLabel(make<Label>()), _notesView(makeNotesTextView())
{
    _headingLabel->setText(localized("NOTES_PLACEHOLDER", kGeneralTable));
    _notesView->setScrollEnabled(false);
    // The negative left inset cancels the text view's own margin, so the notes start at the view's
    // left edge, which layout puts at `kDetailMargin`.
    _notesView->setContentInset({.top = kNotesTopInset, .left = -_notesView->textMargins().left});
    contentView()->addSubview(_notesView);
    contentView()->addSubview(_headingLabel);
}

bool ZvEventDetailNotesCell::update()
{
    const std::string notes = event() ? event()->notes() : std::string();
    const bool hasNotes = CalShouldDisplayNotes(notes);
    styleAsPrimary(*_headingLabel);
    _notesView->setFont(detailBodyFont());
    _notesView->setTextColor(detailSecondaryColor());
    // The text is emptied when there is nothing to show, so a cell given another event does not
    // keep the old notes.
    _notesView->setText(hasNotes ? trimmed(notes) : std::string());
    return hasNotes;
}

Size ZvEventDetailNotesCell::_truncatedNotesViewSize(float width)
{
    constexpr float kMostLinesOnPhone = 10;
    // Reset first, because the tablet branch returns without deciding it.
    _isTruncatingNotes = false;
    if (isTablet())
        return _notesView->sizeThatFits({width, kUnlimited});

    // Measuring stops one line past the limit, however long the notes are.
    const EdgeInsets margins = _notesView->textMargins();
    const float line = _notesView->font().lineHeight();
    const float limit = margins.top + kMostLinesOnPhone * line;
    const Size size = _notesView->sizeThatFits({width, limit + line + margins.bottom});
    // Half a line of slack keeps rounding from counting as an extra line. With lines of 20 and
    // margins of 8, the limit is 208 and the threshold 226: ten lines measure 216 and stay whole,
    // eleven measure 236 and are cut to 208 - 4 = 204.
    _isTruncatingNotes = size.height > limit + line / 2 + margins.bottom;
    return _isTruncatingNotes ? Size{size.width, CalCeilToScreenScale(limit + kNotesTopInset)} : size;
}

void ZvEventDetailNotesCell::layoutForWidthPosition(float width, CellPosition position)
{
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    const float room = width - 2 * kDetailMargin;
    placeLine(*_headingLabel, kDetailHeadingTop, room);
    // Measuring also sets `_isTruncatingNotes`, so it has to come before the padding is chosen.
    _notesView->setFrame({kDetailMargin, kDetailHeadingTop + kNotesTopInset + detailLineOffset(), room,
                          _truncatedNotesViewSize(room).height});

    // Notes that are cut have no margin of their own under them.
    const float padding = _isTruncatingNotes ? 12 : isLast(position) ? 5 : 7;
    setFrameSize({width, std::ceil(_notesView->frame().maxY()) + padding - CalFloorToScreenScale(1.5f)});
}

} // namespace vesprane
