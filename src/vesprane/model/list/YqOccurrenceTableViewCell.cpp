/*
 * Fills, colours and lays out the row of an occurrence, touching just the views that a new event
 * affects. A fill compares each value with the one kept from the previous event, stores it and
 * raises a flag; _updateViews then maps the flags to the views that depend on them, and the flags
 * are cleared. The update methods read the stored fields and not the event, so the fields must be
 * stored first, and a change of locale can rewrite the row without an event. Layout runs apart
 * from this and keeps its frames until the size, the cancelled state or the locale changes.
 */
#include "vesprane/model/list/YqOccurrenceTableViewCell.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/model/list/OccurrenceState.h"

namespace vesprane {
namespace {

/// The pictures that all rows share.
struct RowImages {
    static const RowImages& shared() { return Environment::current().shared<RowImages>(); }

    /// With room for the gap before the title.
    static Ref<Image> icon(Size size, const std::function<void(Context&)>& draw)
    {
        // A birthday icon 10 wide becomes a picture 17 wide; the 7 points left empty on the right
        // part it from what follows in the title.
        return Image::createByDrawing({size.width + YqOccurrenceTableViewCell::_rightImageSpacing(), size.height},
                                      draw);
    }

    static Ref<Image> stripes(const Color& background, const Color& stripe, bool wide)
    {
        return CalStripedImage(background, stripe, false, wide)->resizable({});
    }

    const Ref<Image> birthdayIcon =
        icon({10, 11.5}, [](Context& context) { context.drawImage(BirthdayImage(), Point()); });
    const Ref<Image> facebookIcon =
        icon({7.5, 10}, [](Context& context) { context.drawImage(FacebookTavloMonthViewImage(), Point()); });
    const Ref<Image> needsReplyDot = icon({7.5, 10}, [](Context& context) {
        // The dot is 7.5 high in a picture of 10, which leaves 2.5 points free beneath it.
        context.setFillColor(Color::systemBlue());
        context.fillEllipse({0, 0, 7.5, 7.5});
    });
    const Ref<Image> needsReplyStripes = stripes(YqOccurrenceTableViewCell::needsReplyBackgroundColor(),
                                                 YqOccurrenceTableViewCell::needsReplyStripeColor(), true);
    const Ref<Image> tentativeStripes = stripes(YqOccurrenceTableViewCell::tentativeBackgroundColor(),
                                                YqOccurrenceTableViewCell::tentativeStripeColor(), false);
};

Ref<Label> makeLabel(const Font& font, TextAlignment alignment)
{
    const auto label = make<Label>();
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(YqOccurrenceTableViewCell::normalBackgroundColor());
    return label;
}

void show(Label& label, const std::string& text, const Color& color, bool struckThrough)
{
    // The line through the text is part of the attributed text, so it is set again with each new
    // text. An empty text hides the label, and the next one that is not empty shows it again.
    label.setAttributedText(AttributedText(text, {.strikethrough = struckThrough}));
    label.setTextColor(color);
    label.setHidden(text.empty());
}

void placeOnBaseline(Label& label, float x, float width, float baseline)
{
    const Font font = label.font();
    const float height = CalRoundToScreenScale(font.lineHeight());
    // The descender counts as negative, so subtracting it puts the label's bottom below the
    // baseline: with a baseline of 21, a height of 20 and a descender of -4, the label runs from 5
    // to 25. A row too narrow for its text gives a width of 0, not a negative one.
    label.setFrame({x, CalRoundToScreenScale(baseline - font.descender() - height), std::max(width, 0.f), height});
}

/// Stores the value when it differs from the one kept, and says whether it did.
template <class Value>
bool takes(Value& kept, const Value& value)
{
    if (kept == value)
        return false;
    kept = value;
    return true;
}

} // namespace

YqOccurrenceTableViewCell::ChangeFlags YqOccurrenceTableViewCell::ChangeFlags::all()
{
    // One value for each flag, in order; a flag added to the struct without one here would stay
    // false, and its views would miss a change of locale.
    return {true, true, true, true, true, true, true, true, true, true, true};
}

const std::string& YqOccurrenceTableViewCell::reuseIdentifier()
{
    static const std::string identifier = "YqOccurrenceTableViewCell";
    return identifier;
}

YqOccurrenceTableViewCell::YqOccurrenceTableViewCell(TableViewCellStyle style, std::string identifier)
    : TableViewCell(style, std::move(identifier)),
      _topTimeLabel(makeLabel(_timeLabelsFont(), TextAlignment::Right)),
      _bottomTimeLabel(makeLabel(_timeLabelsFont(), TextAlignment::Right)),
      _colorBarView(make<View>()),
      _angledStripeBackground(make<ImageView>()),
      _primaryTextLabel(makeLabel(_primaryTextLabelFont(), TextAlignment::Left)),
      _secondaryTextLabel(makeLabel(_secondaryTextLabelFont(), TextAlignment::Left))
{
    // Later views lie above earlier ones, so the stripes come before the title and location that
    // are read over them.
    for (const auto& view :
         std::initializer_list<Ref<View>>{_topTimeLabel, _bottomTimeLabel, _colorBarView, _angledStripeBackground,
                                          _primaryTextLabel, _secondaryTextLabel})
        contentView()->addSubview(view);
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &YqOccurrenceTableViewCell::_localeChanged));
}

Font YqOccurrenceTableViewCell::_timeLabelsFont()
{
    // The standard size goes with the baselines in layoutSubviews, which are fixed and make no
    // room for larger letters.
    return Font::preferred(TextStyle::Caption1, TextSize::Standard);
}

Font YqOccurrenceTableViewCell::_primaryTextLabelFont()
{
    return Font::preferred(TextStyle::Body, TextSize::Standard);
}

Font YqOccurrenceTableViewCell::_secondaryTextLabelFont()
{
    return Font::preferred(TextStyle::Caption1, TextSize::Standard);
}

Color YqOccurrenceTableViewCell::normalBackgroundColor()
{
    return isTablet() ? Color::clear() : Color::white();
}

Color YqOccurrenceTableViewCell::needsReplyBackgroundColor()
{
    return isTablet() ? Color::clear() : Color::gray(0.93f);
}

Color YqOccurrenceTableViewCell::needsReplyStripeColor()
{
    return isTablet() ? Color::gray(0, 0.07f) : Color::gray(0.97f);
}

Color YqOccurrenceTableViewCell::tentativeBackgroundColor()
{
    return normalBackgroundColor();
}

Color YqOccurrenceTableViewCell::tentativeStripeColor()
{
    return isTablet() ? Color::gray(0, 0.054f) : Color::gray(0.946f);
}

float YqOccurrenceTableViewCell::_rightImageSpacing()
{
    return 7;
}

const Ref<Image>& YqOccurrenceTableViewCell::_birthdayIcon()
{
    return RowImages::shared().birthdayIcon;
}

const Ref<Image>& YqOccurrenceTableViewCell::_facebookIcon()
{
    return RowImages::shared().facebookIcon;
}

const Ref<Image>& YqOccurrenceTableViewCell::_needsReplyDot()
{
    return RowImages::shared().needsReplyDot;
}

const Ref<Image>& YqOccurrenceTableViewCell::_needsReplyAngledStripeBackground()
{
    return RowImages::shared().needsReplyStripes;
}

const Ref<Image>& YqOccurrenceTableViewCell::_tentativeAngledStripeBackground()
{
    return RowImages::shared().tentativeStripes;
}

void YqOccurrenceTableViewCell::updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(const Ref<ZvEvent>& event,
                                                                                             AbsoluteTime dayStart,
                                                                                             bool showCalendarColors)
{
    // A title or location that was never stored differs from any, the empty one too.
    const auto takesText = [](std::optional<std::string>& kept, const std::string& value) {
        return takes(kept, std::optional(value)) || !kept;
    };
    // The helper both compares and stores, so each value must pass through it just once per fill;
    // a second call would report no change.
    ChangeFlags& changed = _changeFlags;
    changed.eventTitleChanged = takesText(_eventTitle, event ? event->title() : std::string());
    changed.eventLocationChanged = takesText(_eventLocation, event ? event->location() : std::string());
    const OccurrenceState state = OccurrenceState::of(event);
    changed.needsReplyChanged = takes(_needsReply, state.needsReply);
    changed.tentativeChanged = takes(_tentative, state.tentative);
    changed.declinedChanged = takes(_declined, state.declined);
    changed.cancelledChanged = takes(_cancelled, state.cancelled);
    if (changed.cancelledChanged) {
        // The title moves out a point for the prefix.
        _reuseExistingLayout = false;
        setNeedsLayout();
    }
    changed.isBirthdayChanged = takes(_isBirthday, state.birthday);
    changed.isFacebookChanged = takes(_isFacebook, state.facebook);
    // No event, or no wish for colours, gives an empty value that differs from any colour, so
    // turning the colours on or off is noticed too.
    changed.eventCalendarColorChanged = takes(
        _eventCalendarColor, event && showCalendarColors ? colorForCalendar(event->eventStore(), event->calendar())
                                                         : std::optional<Color>());
    // Raises the flags for the dates and the all-day state itself, so it has to run before
    // _updateViews.
    _takeDates(event, dayStart);

    _updateViews();
    _changeFlags = {};
}

void YqOccurrenceTableViewCell::_takeDates(const Ref<ZvEvent>& event, AbsoluteTime dayStart)
{
    // Both stay empty without an event, which leaves the time labels blank and hidden.
    std::optional<ZvCalendarDate> start;
    std::optional<ZvCalendarDate> end;
    bool allDay = false;
    if (event) {
        start = event->startCalendarDate();
        end = event->endCalendarDate();
        const AbsoluteTime firstDay = start->calendarDateForDay().absoluteTime();
        const AbsoluteTime lastDay = end->calendarDateForDay().absoluteTime();
        if (event->isAllDay()) {
            allDay = true;
        } else if (firstDay != lastDay) {
            // For an event from Monday 22:00 to Wednesday 9:00, Monday's row keeps only the start,
            // Tuesday's counts as all-day and Wednesday's keeps only the end. The days are
            // compared for exact equality, so dayStart must be the very time that
            // calendarDateForDay gives for that day; any other value would turn the row into an
            // all-day one.
            if (firstDay == dayStart)
                end.reset();
            else if (lastDay == dayStart)
                start.reset();
            else
                allDay = true;
        }
    }
    _changeFlags.isAllDayChanged = takes(_isAllDay, allDay);
    // A dropped end or start never equals the one shown, so such a row writes its times at every fill.
    _changeFlags.datesChanged = !(start && end && _eventStartDate == start && _eventEndDate == end);
    _eventStartDate = start;
    _eventEndDate = end;
}

void YqOccurrenceTableViewCell::_updateViews()
{
    const ChangeFlags& changed = _changeFlags;
    const bool struckChanged = changed.declinedChanged || changed.cancelledChanged;
    const bool markChanged = changed.tentativeChanged || changed.needsReplyChanged;
    // The need for a reply counts here because it changes the colour of the upper time.
    if (changed.datesChanged || changed.isAllDayChanged || changed.needsReplyChanged || struckChanged)
        _updateTimeLabels();
    if (changed.eventCalendarColorChanged || struckChanged)
        _updateColorBar();
    // Declining alone does not alter the stripes; cancelling hides them.
    if (markChanged || changed.cancelledChanged)
        _updateStripes();
    if (changed.eventTitleChanged || changed.isBirthdayChanged || changed.isFacebookChanged || markChanged ||
        struckChanged)
        _updateTitleLabel();
    // The location's ground goes clear over stripes, which is why the marks matter to it although
    // its text stays the same.
    if (changed.eventLocationChanged || markChanged || struckChanged)
        _updateLocationLabel();
}

Color YqOccurrenceTableViewCell::_textBackgroundColor() const
{
    // A ground in the normal colour could cover the stripes or the highlight behind the letters.
    const bool showsStripes = !_isStruckThrough() && (_tentative || _needsReply);
    return showsStripes || isSelected() || isHighlighted() ? Color::clear() : normalBackgroundColor();
}

void YqOccurrenceTableViewCell::_updateTimeLabels()
{
    std::string top;
    std::string bottom;
    if (_isAllDay)
        top = localized("ALL_DAY", kGeneralTable);
    else if (_eventStartDate)
        top = CalStringForTime(_eventStartDate->date(), true);
    else if (_eventEndDate)
        top = localized("CELL_ENDS", kGeneralTable);
    // The all-day state is tested again, since such a row may still hold both dates. With only an
    // end, the upper line says that the event ends and this one says when; with only a start, this
    // one stays empty.
    if (!_isAllDay && _eventEndDate)
        bottom = CalStringForTime(_eventEndDate->date(), true);

    const bool struck = _isStruckThrough();
    const Color topColor = _needsReply ? normalBottomTimeTextColor() : normalTopTimeTextColor();
    show(*_topTimeLabel, top, struck ? strikethroughTimeTextColor() : topColor, struck);
    show(*_bottomTimeLabel, bottom, struck ? strikethroughTimeTextColor() : normalBottomTimeTextColor(), struck);
}

void YqOccurrenceTableViewCell::_updateColorBar()
{
    _colorBarView->setHidden(!_eventCalendarColor);
    if (_eventCalendarColor) {
        // A struck row gives up its calendar's colour for grey. The stored colour is not touched,
        // so it comes back once the row is no longer struck.
        _colorBarView->setBackgroundColor(_isStruckThrough() ? _cancelledDeclinedColorBarColor()
                                                             : DarkenWhiteIfNeeded(*_eventCalendarColor));
    }
}

void YqOccurrenceTableViewCell::_updateStripes()
{
    const bool shown = !_cancelled && (_needsReply || _tentative);
    _angledStripeBackground->setHidden(!shown);
    if (shown) {
        // An event that needs a reply and is also tentative gets the stripes for the reply.
        _angledStripeBackground->setImage(_needsReply ? _needsReplyAngledStripeBackground()
                                                      : _tentativeAngledStripeBackground());
        _angledStripeBackground->setAlpha(_needsReply ? needsReplyStripeBackgroundAlpha()
                                                      : tentativeStripeBackgroundAlpha());
    }
}

void YqOccurrenceTableViewCell::_updateTitleLabel()
{
    AttributedText text;
    // A birthday shows its own icon alone, even if the event is also marked for a reply or for
    // Facebook.
    if (_isBirthday) {
        text.appendImage(_birthdayIcon());
    } else {
        if (_needsReply && !_cancelled)
            text.appendImage(_needsReplyDot());
        if (_isFacebook)
            text.appendImage(_facebookIcon());
    }

    Color color = _needsReply ? invitationPrimaryTextColor() : normalPrimaryTextColor();
    if (_isStruckThrough()) {
        constexpr float kPrefixFontSize = 17;
        // Cancelled wins over declined when both hold. The prefix has its own font and colour and
        // is not struck through; the line starts with the title.
        text.append(localized(_cancelled ? "CANCELED_UPPERCASE" : "DECLINED_UPPERCASE", kInvitationsTable) + " ",
                    {.font = Font::system(kPrefixFontSize), .color = prefixPrimaryTextColor()});
        color = strikethroughPrimaryTextColor();
    }
    // The conditional yields a temporary copy, which the const reference keeps alive to the end of
    // the method.
    const std::string& title = _eventTitle ? *_eventTitle : std::string();
    text.append(title.empty() ? localized("UNTITLED_EVENT", kGeneralTable) : title,
                {.strikethrough = _isStruckThrough()});

    _primaryTextLabel->setAttributedText(std::move(text));
    _primaryTextLabel->setTextColor(color);
    _primaryTextLabel->setBackgroundColor(_textBackgroundColor());
}

void YqOccurrenceTableViewCell::_updateLocationLabel()
{
    const bool struck = _isStruckThrough();
    show(*_secondaryTextLabel, _eventLocation ? *_eventLocation : std::string(),
         struck ? strikethroughSecondaryTextColor() : normalSecondaryTextColor(), struck);
    _secondaryTextLabel->setBackgroundColor(_textBackgroundColor());
}

void YqOccurrenceTableViewCell::_localeChanged()
{
    // The times are written anew, and lines of another script may stand at other heights.
    _changeFlags = ChangeFlags::all();
    // With every flag raised, this runs each update method on the stored values.
    _updateViews();
    _changeFlags = {};
    // Without this the next layout would return early, as the size is still the same.
    _reuseExistingLayout = false;
    setNeedsLayout();
}

void YqOccurrenceTableViewCell::layoutSubviews()
{
    constexpr float kUpperBaseline = 21;
    constexpr float kLowerBaseline = 38.5;
    constexpr float kTimeX = 3;
    constexpr float kTimeWidth = 65;
    constexpr float kBarX = 82;
    constexpr float kBarWidth = 1.5;
    constexpr float kBarTop = 1.5;
    constexpr float kBarBottom = 2;
    constexpr float kTextMargin = 10;
    // The round capital that the prefix starts with looks indented otherwise.
    constexpr float kCancelledOutdent = 1;

    // The platform's own layout runs every time, even when the frames below are kept.
    TableViewCell::layoutSubviews();
    const Size size = bounds().size();
    // The frames are kept from row to row, but not across a new width or height: the text would run out of the row.
    if (_reuseExistingLayout && size == _laidOutSize)
        return;
    _reuseExistingLayout = true;
    _laidOutSize = size;

    placeOnBaseline(*_topTimeLabel, kTimeX, kTimeWidth, kUpperBaseline);
    placeOnBaseline(*_bottomTimeLabel, kTimeX, kTimeWidth, kLowerBaseline);

    // In a row 48 high the bar is 44.5 high, with 1.5 points free above it and 2 below.
    const Rect bar(kBarX, kBarTop, kBarWidth, size.height - kBarTop - kBarBottom);
    _colorBarView->setFrame(bar);
    _angledStripeBackground->setFrame({bar.maxX(), bar.y, size.width - kBarX, bar.height});

    const float outdent = _cancelled ? kCancelledOutdent : 0;
    // The bar ends at 83.5, so the title starts at 93.5 and a cancelled one at 92.5, before
    // rounding to the screen's scale.
    const float titleX = CalRoundToScreenScale(bar.maxX() + kTextMargin - outdent);
    const float textWidth = size.width - titleX - kTextMargin;
    placeOnBaseline(*_primaryTextLabel, titleX, textWidth, kUpperBaseline);
    // Adding the outdent back keeps the location's start in place whether or not the event is
    // cancelled.
    placeOnBaseline(*_secondaryTextLabel, titleX + outdent, textWidth, kLowerBaseline);
}

void YqOccurrenceTableViewCell::setSelectedAnimated(bool selected, bool animated)
{
    // The platform's method goes first: _textBackgroundColor reads the state that it changes, and
    // its own clearing of the grounds would otherwise undo what is restored here.
    TableViewCell::setSelectedAnimated(selected, animated);
    _restoreBackgrounds();
}

void YqOccurrenceTableViewCell::setHighlightedAnimated(bool highlighted, bool animated)
{
    TableViewCell::setHighlightedAnimated(highlighted, animated);
    _restoreBackgrounds();
}

void YqOccurrenceTableViewCell::_restoreBackgrounds()
{
    // The platform clears the bar along with the row's other grounds; the labels' grounds go clear over the highlight.
    _updateColorBar();
    _primaryTextLabel->setBackgroundColor(_textBackgroundColor());
    _secondaryTextLabel->setBackgroundColor(_textBackgroundColor());
}

std::map<std::string, std::string> YqOccurrenceTableViewCell::_scriptingInfo()
{
    auto info = TableViewCell::_scriptingInfo();
    constexpr std::string_view kPictureInText = "\uFFFC";
    // Icons stand in the text as the character U+FFFC; it is taken out so that the entry holds
    // just the readable text, with the prefix if there is one.
    if (!_primaryTextLabel->text().empty())
        info["ID"] = replacingOccurrences(_primaryTextLabel->text(), kPictureInText, "");
    return info;
}

} // namespace vesprane
