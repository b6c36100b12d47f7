/*
 * Builds the head of the event details, from the title and location down to the status line, with
 * an edit button beside the title when the delegate asks for one. `update` reads the event into
 * the views through the setters, which also decide what is hidden. `layoutForWidthPosition` then
 * stacks what is visible, handing the bottom edge reached so far from one step to the next. The
 * location views, the button and the locale observation are made when first needed, so they can be
 * null until then.
 */
#include "vesprane/details/cells/ZvEventDetailTitleCell.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/cells/ZvTextViewWithLabelTextMetrics.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/core/items/RecurrenceStrings.h"
#include "vesprane/details/cells/DetailStyle.h"

#include <cmath>

namespace vesprane {

namespace {

// A room counts only if its name equals the whole location text. The first match decides: if its
// status is unknown, the search ends without a status and no icon is shown.
std::optional<ParticipantStatus> statusOfRoom(const ZvEvent& event)
{
    const std::string location = event.location();
    for (const auto& attendee : event.attendees()) {
        if (attendee->participantType() != ParticipantType::Room || attendee->name() != location)
            continue;
        if (attendee->participantStatus() != ParticipantStatus::Unknown)
            return attendee->participantStatus();
        break;
    }
    return std::nullopt;
}

// Only the first rule is described. An event without rules gives an empty text, which
// `setRecurrenceString` hides.
std::string recurrenceLine(const ZvEvent& event)
{
    const auto rules = event.recurrenceRules();
    if (rules.empty())
        return {};
    return localized("REPEATS_FORMAT", kInvitationsTable,
                     CalStringForRecurrenceRule(rules.front(), event.startDate(), event.startCalendarDate().timeZone(),
                                                true, event.isAllDay()));
}

// The caller decides visibility: date and time lines are shown even when empty, recurrence and
// status lines only when they have text.
void showLine(Label& label, const std::string& text, bool isShown)
{
    label.setText(text);
    label.setHidden(!isShown);
}

} // namespace

Ref<Image> ZvEventDetailTitleCell::_skinnyImageWithColor(const Color& color)
{
    constexpr Size kSize{4, 11};
    constexpr float kCornerRadius = 2;
    const auto image = Image::createByDrawing(kSize, [&](Context& context) {
        context.setFillColor(color);
        context.fillRoundedRect({{}, kSize}, kCornerRadius);
    });
    // Between the insets lies a single row, 11 - 5 - 5 = 1, so the image grows in height without
    // bending its corners of radius 2.
    return image->resizable({.top = 5, .left = 2, .bottom = 5, .right = 2});
}

ZvEventDetailTitleCell::ZvEventDetailTitleCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable)
{
    setWraps(*_titleLabel, true);
    _titleLabel->setTextAlignment(TextAlignment::Natural);
    setWraps(*_recurrenceLabel, true);
    _updateStyles();
}

Font ZvEventDetailTitleCell::_titleFont()
{
    return detailBodyFont().bold();
}

Font ZvEventDetailTitleCell::_locationFont()
{
    return Font::preferred(TextStyle::Subheadline);
}

Ref<Label> ZvEventDetailTitleCell::_addLine()
{
    const auto label = make<Label>();
    label->setHidden(true);
    contentView()->addSubview(label);
    return label;
}

// False without an event, which matters because the constructor already asks through
// `_updateStyles`.
bool ZvEventDetailTitleCell::_isCancelled() const
{
    return event() && event()->status() == EventStatus::Cancelled;
}

void ZvEventDetailTitleCell::setTitle(const std::string& title)
{
    const std::string text = title.empty() ? localized("UNTITLED_EVENT", kGeneralTable) : title;
    // The words that replace an empty title are not struck through, even if the event is
    // cancelled.
    _titleLabel->setAttributedText(AttributedText(text, {.strikethrough = _isCancelled() && !title.empty()}));
    _titleLabel->setHidden(false);
}

void ZvEventDetailTitleCell::setLocation(const std::string& location)
{
    // The location views are made for the first location that is not empty. After that an empty
    // one only hides them.
    if (!_locationView && location.empty())
        return;
    if (!_locationView) {
        _locationView = make<ZvTextViewWithLabelTextMetrics>();
        // The lines, also those that run from the right, span the title's width.
        const EdgeInsets margins = _locationView->textMargins();
        _locationView->setTextMargins({.top = margins.top, .bottom = margins.bottom});
        _locationView->setContentInset({.top = -4});
        _locationView->setFont(_locationFont());
        _locationView->setTextAlignment(TextAlignment::Natural);
        _locationStatusView = make<ImageView>();
        contentView()->addSubview(_locationView);
        contentView()->addSubview(_locationStatusView);
    }

    AttributedText text;
    if (_locationStatus) {
        // A blank keeps the first line clear of the icon.
        const Size blank{CalRoundToScreenScale(_locationFont().capHeight() * 1.3f + 7.5f), 2};
        // Nothing is painted, as only the image's size matters. A cap height of 10 gives a width
        // of 13 + 7.5 = 20.5 before rounding.
        text.appendImage(Image::createByDrawing(blank, [](Context&) {}));
    }
    _locationView->setAttributedText(text.append(location));
    _locationView->setHidden(location.empty());
    _locationStatusView->setImage(_locationStatus ? SmallImageForParticipantStatus(*_locationStatus) : nullptr);
    _locationStatusView->setHidden(location.empty() || !_locationStatus);
}

void ZvEventDetailTitleCell::setDateString(const std::string& text)
{
    showLine(*_dateLabel, text, true);
}

void ZvEventDetailTitleCell::setTimeString(const std::string& text)
{
    showLine(*_timeLabel, text, true);
}

void ZvEventDetailTitleCell::setRecurrenceString(const std::string& text)
{
    showLine(*_recurrenceLabel, text, !text.empty());
}

void ZvEventDetailTitleCell::setStatusString(const std::string& text)
{
    showLine(*_statusLabel, text, !text.empty());
}

// Call this after `update`, which may make the location view and sets the title back to black.
void ZvEventDetailTitleCell::setPrimaryTextColor(const Color& color)
{
    _titleLabel->setTextColor(color);
    if (_locationView)
        _locationView->setTextColor(color);
}

void ZvEventDetailTitleCell::editButtonTapped()
{
    // This reference keeps the cell alive during the callback, in case the listener lets go of the
    // row.
    const Ref<ZvEventDetailTitleCell> self(this);
    if (const auto listener = delegate())
        listener->editButtonPressed();
}

bool ZvEventDetailTitleCell::update()
{
    if (!event())
        return false;
    // `setLocation` reads this status for the icon and its blank, so it has to be set first.
    _locationStatus = statusOfRoom(*event());
    const auto [date, time] = CalDetailStringsForCalendarEvent(event());
    setTitle(event()->title());
    setLocation(event()->location());
    setDateString(date);
    setTimeString(time);
    setRecurrenceString(recurrenceLine(*event()));
    setStatusString(_isCancelled() ? localized("EVENT_CANCELED", kInvitationsTable) : "");
    _updateStyles();

    // The observation starts with the first update that has an event and is made only once. It
    // calls `update` again when the locale changes, so that the dates and other texts are written
    // anew.
    if (!_localeObservation) {
        _localeObservation = NotificationCenter::defaultCenter().addObserver(
            CalLocaleChangedNotification, weakly(this, &ZvEventDetailTitleCell::update));
    }
    return true;
}

void ZvEventDetailTitleCell::_updateStyles()
{
    _titleLabel->setFont(_titleFont());
    _titleLabel->setTextColor(Color::black());
    if (_locationView)
        _locationView->setFont(_locationFont());
    for (const auto& label : {_dateLabel, _timeLabel, _recurrenceLabel, _statusLabel})
        styleAsSecondary(*label, Font::preferred(TextStyle::Subheadline));
    // The recurrence line is left out because the constructor makes it wrap at every text size.
    for (const auto& label : {_dateLabel, _timeLabel, _statusLabel})
        setWraps(*label, usesLargeDetailText());
    // This has to follow the loop above, which gives the status line the secondary colour.
    if (_isCancelled())
        _statusLabel->setTextColor(Color::black());
}

void ZvEventDetailTitleCell::layoutForWidthPosition(float width, CellPosition position)
{
    constexpr float kPaddingBeforeAnotherRow = 25;
    ZvEventDetailCell::layoutForWidthPosition(width, position);

    float bottom = isTablet() ? 12 : 23;
    // The button comes first because the title gets the room it leaves. At a width of 320, with
    // margins of 15 and a button of 58, that is 320 - 30 - 58 = 232; without a button it is 290.
    const float buttonWidth = _layOutEditButton(width, bottom);
    if (!_titleLabel->isHidden())
        bottom = placeLine(*_titleLabel, bottom, width - 2 * kDetailMargin - buttonWidth);
    bottom = _layOutLinesAfter(width, _layOutLocation(width, bottom));
    setFrameSize({width, std::ceil(bottom) + detailBottomPadding(position, kPaddingBeforeAnotherRow)});
}

// Returns the width to take from the title, not a bottom edge as the other layout helpers do. The
// delegate is asked at each layout, so the button can come and go.
float ZvEventDetailTitleCell::_layOutEditButton(float width, float top)
{
    constexpr float kFontSize = 18;
    constexpr float kGapToTitle = 8;
    const auto listener = delegate();
    if (!listener || !listener->shouldShowEditButtonInline()) {
        // The member is emptied as the button is taken out, so a later layout that needs one makes
        // it anew.
        if (const auto button = std::exchange(_editButton, nullptr))
            button->removeFromSuperview();
        return 0;
    }
    if (!_editButton) {
        _editButton = make<Button>(ButtonType::System);
        _editButton->setTintColor(CalendarAppTintColor());
        _editButton->titleLabel()->setFont(Font::system(kFontSize));
        _editButton->setTitleForState(localized("EDIT", kGeneralTable), ControlState::Normal);
        _editButton->setContentEdgeInsets({.left = kGapToTitle});
        _editButton->addTargetActionForControlEvents(this, &ZvEventDetailTitleCell::editButtonTapped,
                                                     ControlEvent::TouchUpInside);
        // Size and layout are settled at once, because the frame of the button's word is read
        // below to align it.
        _editButton->sizeToFit();
        _editButton->layoutIfNeeded();
        contentView()->addSubview(_editButton);
    }

    const Label& word = *_editButton->titleLabel();
    // Lines up the word's baseline with that of the title's first line. With ascenders of 16 for
    // the title and 17 for the word, and the word 6 down in the button, the shift is 16 - 17 - 6 =
    // -7, so the button starts 7 above the title.
    const float toSharedBaseline = _titleLabel->font().ascender() - word.font().ascender() - word.frame().y;
    _editButton->setFrameOrigin({width - kDetailMargin - word.frame().maxX(),
                                 _titleLabel->isHidden() ? top : top + CalRoundToScreenScale(toSharedBaseline)});
    return _editButton->frame().width;
}

float ZvEventDetailTitleCell::_layOutLocation(float width, float top)
{
    constexpr float kIconLeft = 16;
    constexpr float kIconRise = 2;
    if (!_locationView || _locationView->isHidden())
        return top;
    const Size size = _locationView->sizeThatFits({width - 2 * kDetailMargin, kUnlimited});
    _locationView->setFrame({kDetailMargin, top, width - 2 * kDetailMargin, size.height});

    const Font font = _locationView->font();
    // An ascender of 15, a cap height of 11 and an inset of -4 give 15 - 11 + 4 = 8, and the icon
    // then starts 2 higher, at 6 below `top`.
    const float capTop = CalRoundToScreenScale(font.ascender()) - font.capHeight() - _locationView->contentInset().top;
    const float side = _locationStatusView->sizeThatFits({}).width;
    _locationStatusView->setFrame({kIconLeft, top + CalRoundToScreenScale(capTop - kIconRise), side, side});
    return top + size.height;
}

// Hidden lines take no space and add no gap. If all are hidden, `bottom` comes back unchanged,
// without the space meant to go before the first line.
float ZvEventDetailTitleCell::_layOutLinesAfter(float width, float bottom)
{
    constexpr float kLineGap = 4;
    const float room = width - 2 * kDetailMargin;
    float top = bottom + CalRoundToScreenScale(11.5f);
    for (const auto& label : {_dateLabel, _timeLabel, _recurrenceLabel, _statusLabel}) {
        if (label->isHidden())
            continue;
        const float lineBottom = placeLine(*label, top, room);
        const float lineWidth = label->frame().width;
        // On a tablet the time moves up to the right end of the date's line if both fit: in a room
        // of 600, widths of 300 and 200 do, but 300 and 300 do not. `top` and `bottom` then stay
        // as they were, so the next line follows directly under the date.
        if (label == _timeLabel && isTablet() && !_dateLabel->isHidden() &&
            _dateLabel->frame().width + lineWidth < room) {
            label->setFrameOrigin({width - kDetailMargin - lineWidth, _dateLabel->frame().y});
        } else {
            bottom = lineBottom;
            top = bottom + kLineGap;
        }
    }
    return bottom;
}

} // namespace vesprane
