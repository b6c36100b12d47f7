#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/model/list/OccurrenceState.h"

namespace vesprane {

/// The row of one occurrence in a list of days: its times, a bar in its calendar's colour, its title and location.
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
    bool isBirthday() const { return _state.birthday; }
    bool isFacebook() const { return _state.facebook; }
    bool isTentative() const { return _state.tentative; }
    bool isDeclined() const { return _state.declined; }
    bool needsReply() const { return _state.needsReply; }
    bool isCancelled() const { return _state.cancelled; }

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

    void layoutSubviews() override;
    void setSelectedAnimated(bool selected, bool animated) override;
    void setHighlightedAnimated(bool highlighted, bool animated) override;
    std::map<std::string, std::string> _scriptingInfo() override;

private:
    bool _isStruckThrough() const { return _state.cancelled || _state.declined; }
    Color _cancelledDeclinedColorBarColor() const { return Color::hex(0xC7C7C7); }
    Color _textBackgroundColor() const;
    void _updateTimeLabels(const Ref<ZvEvent>& event, AbsoluteTime dayStart);
    void _updateColorBar();
    void _updateStripes();
    void _restoreBackgrounds();
    void _updateTitleLabel(const std::string& title);
    void _updateLocationLabel(const std::string& location);

    Ref<Label> _topTimeLabel;
    Ref<Label> _bottomTimeLabel;
    Ref<View> _colorBarView;
    Ref<ImageView> _angledStripeBackground;
    Ref<Label> _primaryTextLabel;
    Ref<Label> _secondaryTextLabel;

    std::optional<Color> _eventCalendarColor;
    bool _isAllDay = false;
    OccurrenceState _state;
};

} // namespace vesprane
