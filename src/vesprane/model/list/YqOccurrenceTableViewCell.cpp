#include "vesprane/model/list/YqOccurrenceTableViewCell.h"

#include "platform/foundation/Environment.h"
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
#include "vesprane/core/dates/TimeStrings.h"

namespace vesprane {
namespace {

/// The pictures that all rows share.
struct RowImages {
    static const RowImages& shared() { return Environment::current().shared<RowImages>(); }

    /// With room for the gap before the title.
    static Ref<Image> icon(Size size, const std::function<void(Context&)>& draw)
    {
        constexpr float kRightImageSpacing = 7;
        return Image::createByDrawing({size.width + kRightImageSpacing, size.height}, draw);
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
        context.setFillColor(Color::systemBlue());
        context.fillEllipse({0, 0, 7.5, 7.5});
    });
    const Ref<Image> needsReplyStripes = stripes(YqOccurrenceTableViewCell::needsReplyBackgroundColor(),
                                                 YqOccurrenceTableViewCell::needsReplyStripeColor(), true);
    const Ref<Image> tentativeStripes = stripes(YqOccurrenceTableViewCell::tentativeBackgroundColor(),
                                                YqOccurrenceTableViewCell::tentativeStripeColor(), false);
};

Ref<Label> makeLabel(TextStyle style, TextAlignment alignment)
{
    const auto label = make<Label>();
    label->setFont(Font::preferred(style, TextSize::Standard));
    label->setTextAlignment(alignment);
    label->setBackgroundColor(YqOccurrenceTableViewCell::normalBackgroundColor());
    return label;
}

void show(Label& label, const std::string& text, const Color& color, bool struckThrough)
{
    label.setAttributedText(AttributedText(text, {.strikethrough = struckThrough}));
    label.setTextColor(color);
    label.setHidden(text.empty());
}

void placeOnBaseline(Label& label, float x, float width, float baseline)
{
    const Font font = label.font();
    const float height = CalRoundToScreenScale(font.lineHeight());
    label.setFrame({x, CalRoundToScreenScale(baseline - font.descender() - height), std::max(width, 0.f), height});
}

} // namespace

const std::string& YqOccurrenceTableViewCell::reuseIdentifier()
{
    static const std::string identifier = "YqOccurrenceTableViewCell";
    return identifier;
}

YqOccurrenceTableViewCell::YqOccurrenceTableViewCell(TableViewCellStyle style, std::string identifier)
    : TableViewCell(style, std::move(identifier)),
      _topTimeLabel(makeLabel(TextStyle::Caption1, TextAlignment::Right)),
      _bottomTimeLabel(makeLabel(TextStyle::Caption1, TextAlignment::Right)),
      _colorBarView(make<View>()),
      _angledStripeBackground(make<ImageView>()),
      _primaryTextLabel(makeLabel(TextStyle::Body, TextAlignment::Left)),
      _secondaryTextLabel(makeLabel(TextStyle::Caption1, TextAlignment::Left))
{
    for (const auto& view :
         std::initializer_list<Ref<View>>{_topTimeLabel, _bottomTimeLabel, _colorBarView, _angledStripeBackground,
                                          _primaryTextLabel, _secondaryTextLabel})
        contentView()->addSubview(view);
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

void YqOccurrenceTableViewCell::updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(const Ref<ZvEvent>& event,
                                                                                             AbsoluteTime dayStart,
                                                                                             bool showCalendarColors)
{
    // Each view compares for itself, so only what differs from the last row is laid out and drawn again.
    const OccurrenceState state = OccurrenceState::of(event);
    if (std::exchange(_state, state).cancelled != state.cancelled)
        setNeedsLayout();
    _eventCalendarColor =
        event && showCalendarColors ? colorForCalendar(event->eventStore(), event->calendar()) : std::nullopt;

    _updateTimeLabels(event, dayStart);
    _updateColorBar();
    _updateStripes();
    _updateTitleLabel(event ? event->title() : "");
    _updateLocationLabel(event ? event->location() : "");
}

Color YqOccurrenceTableViewCell::_textBackgroundColor() const
{
    const bool showsStripes = !_isStruckThrough() && (_state.tentative || _state.needsReply);
    return showsStripes || isSelected() || isHighlighted() ? Color::clear() : normalBackgroundColor();
}

void YqOccurrenceTableViewCell::_updateTimeLabels(const Ref<ZvEvent>& event, AbsoluteTime dayStart)
{
    std::string top;
    std::string bottom;
    _isAllDay = false;
    if (event) {
        const AbsoluteTime firstDay = event->startCalendarDate().calendarDateForDay().absoluteTime();
        const AbsoluteTime lastDay = event->endCalendarDate().calendarDateForDay().absoluteTime();
        const bool showsStart = firstDay == lastDay || firstDay == dayStart;
        const bool showsEnd = firstDay == lastDay || lastDay == dayStart;
        _isAllDay = event->isAllDay() || !(showsStart || showsEnd);

        if (_isAllDay)
            top = localized("ALL_DAY", kGeneralTable);
        else
            top = showsStart ? CalStringForTime(event->startDate(), true) : localized("CELL_ENDS", kGeneralTable);
        if (showsEnd && !_isAllDay)
            bottom = CalStringForTime(event->endDate(), true);
    }

    const bool struck = _isStruckThrough();
    const Color topColor = _state.needsReply ? normalBottomTimeTextColor() : normalTopTimeTextColor();
    show(*_topTimeLabel, top, struck ? strikethroughTimeTextColor() : topColor, struck);
    show(*_bottomTimeLabel, bottom, struck ? strikethroughTimeTextColor() : normalBottomTimeTextColor(), struck);
}

void YqOccurrenceTableViewCell::_updateColorBar()
{
    _colorBarView->setHidden(!_eventCalendarColor);
    if (_eventCalendarColor) {
        _colorBarView->setBackgroundColor(_isStruckThrough() ? _cancelledDeclinedColorBarColor()
                                                             : DarkenWhiteIfNeeded(*_eventCalendarColor));
    }
}

void YqOccurrenceTableViewCell::_updateStripes()
{
    const bool shown = !_state.cancelled && (_state.needsReply || _state.tentative);
    _angledStripeBackground->setHidden(!shown);
    if (shown) {
        const RowImages& images = RowImages::shared();
        _angledStripeBackground->setImage(_state.needsReply ? images.needsReplyStripes : images.tentativeStripes);
        _angledStripeBackground->setAlpha(_state.needsReply ? needsReplyStripeBackgroundAlpha()
                                                            : tentativeStripeBackgroundAlpha());
    }
}

void YqOccurrenceTableViewCell::_updateTitleLabel(const std::string& title)
{
    AttributedText text;
    if (_state.birthday) {
        text.appendImage(RowImages::shared().birthdayIcon);
    } else {
        if (_state.needsReply && !_state.cancelled)
            text.appendImage(RowImages::shared().needsReplyDot);
        if (_state.facebook)
            text.appendImage(RowImages::shared().facebookIcon);
    }

    Color color = _state.needsReply ? invitationPrimaryTextColor() : normalPrimaryTextColor();
    if (_isStruckThrough()) {
        constexpr float kPrefixFontSize = 17;
        text.append(localized(_state.cancelled ? "CANCELED_UPPERCASE" : "DECLINED_UPPERCASE", kInvitationsTable) + " ",
                    {.font = Font::system(kPrefixFontSize), .color = prefixPrimaryTextColor()});
        color = strikethroughPrimaryTextColor();
    }
    text.append(title.empty() ? localized("UNTITLED_EVENT", kGeneralTable) : title,
                {.strikethrough = _isStruckThrough()});

    _primaryTextLabel->setAttributedText(std::move(text));
    _primaryTextLabel->setTextColor(color);
    _primaryTextLabel->setBackgroundColor(_textBackgroundColor());
}

void YqOccurrenceTableViewCell::_updateLocationLabel(const std::string& location)
{
    const bool struck = _isStruckThrough();
    show(*_secondaryTextLabel, location, struck ? strikethroughSecondaryTextColor() : normalSecondaryTextColor(),
         struck);
    _secondaryTextLabel->setBackgroundColor(_textBackgroundColor());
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

    TableViewCell::layoutSubviews();
    const Size size = bounds().size();
    placeOnBaseline(*_topTimeLabel, kTimeX, kTimeWidth, kUpperBaseline);
    placeOnBaseline(*_bottomTimeLabel, kTimeX, kTimeWidth, kLowerBaseline);

    const Rect bar(kBarX, kBarTop, kBarWidth, size.height - kBarTop - kBarBottom);
    _colorBarView->setFrame(bar);
    _angledStripeBackground->setFrame({bar.maxX(), bar.y, size.width - kBarX, bar.height});

    const float outdent = _state.cancelled ? kCancelledOutdent : 0;
    const float titleX = CalRoundToScreenScale(bar.maxX() + kTextMargin - outdent);
    const float textWidth = size.width - titleX - kTextMargin;
    placeOnBaseline(*_primaryTextLabel, titleX, textWidth, kUpperBaseline);
    placeOnBaseline(*_secondaryTextLabel, titleX + outdent, textWidth, kLowerBaseline);
}

void YqOccurrenceTableViewCell::setSelectedAnimated(bool selected, bool animated)
{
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
    // Selecting clears the bar, and deselecting brings back the colours of an event that may no longer be shown.
    _updateColorBar();
    _primaryTextLabel->setBackgroundColor(_textBackgroundColor());
    _secondaryTextLabel->setBackgroundColor(_textBackgroundColor());
}

std::map<std::string, std::string> YqOccurrenceTableViewCell::_scriptingInfo()
{
    auto info = TableViewCell::_scriptingInfo();
    constexpr std::string_view kPictureInText = "\uFFFC";
    if (!_primaryTextLabel->text().empty())
        info["ID"] = replacingOccurrences(_primaryTextLabel->text(), kPictureInText, "");
    return info;
}

} // namespace vesprane
