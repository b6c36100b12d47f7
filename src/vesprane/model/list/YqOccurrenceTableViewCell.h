#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/Date.h"
#include "platform/tallix/Types.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The row of one occurrence in a list of days: its times, a bar in its calendar's colour, its title and location.
/// A fill redoes only the pieces whose values differ from what the row showed before.
class YqOccurrenceTableViewCell final : public TableViewCell {
public:
    /// What suits the two lines; their places do not depend on the height.
    static constexpr float kPreferredHeight = 48;

    static const std::string& reuseIdentifier();

    explicit YqOccurrenceTableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                       std::string identifier = reuseIdentifier());

    /// An event of several days shows its start under the first, its end under the last, and as all-day in between.
    void updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(const Ref<ZvEvent>& event, AbsoluteTime dayStart,
                                                                      bool showCalendarColors);

    bool isAllDay() const { return _isAllDay; }
    bool isBirthday() const { return _isBirthday; }
    bool isFacebook() const { return _isFacebook; }
    bool isTentative() const { return _tentative; }
    bool isDeclined() const { return _declined; }
    bool needsReply() const { return _needsReply; }
    bool isCancelled() const { return _cancelled; }

    static Font _timeLabelsFont();
    static Font _primaryTextLabelFont();
    static Font _secondaryTextLabelFont();

    Color normalPrimaryTextColor() const { return Color::black(); }
    Color prefixPrimaryTextColor() const { return Color::hex(0xB8B8B8); }
    Color invitationPrimaryTextColor() const { return Color::hex(0x777777); }
    Color strikethroughPrimaryTextColor() const { return Color::hex(0xCACACA); }
    Color normalSecondaryTextColor() const { return Color::hex(0xA3A3A3); }
    Color strikethroughSecondaryTextColor() const { return strikethroughPrimaryTextColor(); }
    Color normalTopTimeTextColor() const { return normalPrimaryTextColor(); }
    Color normalBottomTimeTextColor() const { return normalSecondaryTextColor(); }
    Color strikethroughTimeTextColor() const { return strikethroughPrimaryTextColor(); }

    /// The grounds are clear on a tablet, where the popover behind the list shows through.
    static Color normalBackgroundColor();
    static Color needsReplyBackgroundColor();
    static Color needsReplyStripeColor();
    static Color tentativeBackgroundColor();
    static Color tentativeStripeColor();
    float needsReplyStripeBackgroundAlpha() const { return 1; }
    float tentativeStripeBackgroundAlpha() const { return 1; }

    /// The gap between an icon and the title, drawn into the icon.
    static float _rightImageSpacing();
    static const Ref<Image>& _birthdayIcon();
    static const Ref<Image>& _facebookIcon();
    static const Ref<Image>& _needsReplyDot();
    static const Ref<Image>& _needsReplyAngledStripeBackground();
    static const Ref<Image>& _tentativeAngledStripeBackground();

    void layoutSubviews() override;
    void setSelectedAnimated(bool selected, bool animated) override;
    void setHighlightedAnimated(bool highlighted, bool animated) override;
    std::map<std::string, std::string> _scriptingInfo() override;

private:
    /// What differs from the values shown before, until the views have caught up.
    struct ChangeFlags {
        bool eventCalendarColorChanged : 1 = false;
        bool eventLocationChanged : 1 = false;
        bool eventTitleChanged : 1 = false;
        bool datesChanged : 1 = false;
        bool isAllDayChanged : 1 = false;
        bool isBirthdayChanged : 1 = false;
        bool isFacebookChanged : 1 = false;
        bool tentativeChanged : 1 = false;
        bool declinedChanged : 1 = false;
        bool needsReplyChanged : 1 = false;
        bool cancelledChanged : 1 = false;

        static ChangeFlags all();
    };

    bool _isStruckThrough() const { return _cancelled || _declined; }
    Color _cancelledDeclinedColorBarColor() const { return Color::hex(0xC7C7C7); }
    Color _textBackgroundColor() const;
    void _takeDates(const Ref<ZvEvent>& event, AbsoluteTime dayStart);
    void _updateViews();
    void _updateTimeLabels();
    void _updateColorBar();
    void _updateStripes();
    void _updateTitleLabel();
    void _updateLocationLabel();
    void _restoreBackgrounds();
    void _localeChanged();

    Ref<Label> _topTimeLabel;
    Ref<Label> _bottomTimeLabel;
    Ref<View> _colorBarView;
    Ref<ImageView> _angledStripeBackground;
    Ref<Label> _primaryTextLabel;
    Ref<Label> _secondaryTextLabel;
    bool _reuseExistingLayout = false;
    /// The size that the kept frames were worked out for.
    Size _laidOutSize;
    std::optional<Color> _eventCalendarColor;
    std::optional<std::string> _eventLocation;
    std::optional<std::string> _eventTitle;
    std::optional<ZvCalendarDate> _eventStartDate;
    std::optional<ZvCalendarDate> _eventEndDate;
    bool _isAllDay = false;
    bool _isBirthday = false;
    bool _isFacebook = false;
    bool _tentative = false;
    bool _declined = false;
    bool _needsReply = false;
    bool _cancelled = false;
    ChangeFlags _changeFlags;
    Subscription _localeObservation;
};

} // namespace vesprane
