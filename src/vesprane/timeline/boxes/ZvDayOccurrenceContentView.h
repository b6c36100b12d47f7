#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// What lies behind a timeline's boxes.
enum class OccurrenceBackgroundStyle { Standard = 0, Dark = 2 };

/// The words and marks of an occurrence box: invitation dot, status, title and location. It draws only while shown.
class ZvDayOccurrenceContentView final : public View {
public:
    explicit ZvDayOccurrenceContentView(const Rect& frame = {});
    /// Shows the same occurrence, without the other's selection, hidden text, background style and colour overrides.
    explicit ZvDayOccurrenceContentView(const Ref<ZvDayOccurrenceContentView>& other);

    const std::string& title() const { return _title; }
    void setTitle(const std::string& title) { _set(_title, title); }
    const std::string& location() const { return _location; }
    void setLocation(const std::string& location) { _set(_location, location); }
    const std::optional<Color>& color() const { return _color; }
    void setColor(const std::optional<Color>& color) { _setColoring(_color, color); }

    bool isAllDay() const { return _allDay; }
    void setAllDay(bool allDay) { _set(_allDay, allDay); }
    bool isBirthday() const { return _birthday; }
    void setBirthday(bool birthday) { _set(_birthday, birthday); }
    bool isFacebook() const { return _facebook; }
    void setFacebook(bool facebook) { _set(_facebook, facebook); }
    bool isTentative() const { return _tentative; }
    void setTentative(bool tentative) { _tentative = tentative; }
    bool isCancelled() const { return _cancelled; }
    void setCancelled(bool cancelled) { _setColoring(_cancelled, cancelled); }
    bool isDeclined() const { return _declined; }
    void setDeclined(bool declined) { _setColoring(_declined, declined); }
    bool needsReply() const { return _needsReply; }
    void setNeedsReply(bool needsReply) { _setColoring(_needsReply, needsReply); }
    bool selected() const { return _selected; }
    void setSelected(bool selected) { _setColoring(_selected, selected); }

    bool isAllDayDrawingStyle() const { return _allDayDrawingStyle; }
    void setAllDayDrawingStyle(bool allDay) { _set(_allDayDrawingStyle, allDay); }
    bool usesSmallText() const { return _usesSmallText; }
    void setUsesSmallText(bool small) { _set(_usesSmallText, small); }
    bool hideText() const { return _hideText; }
    void setHideText(bool hide) { _set(_hideText, hide); }
    OccurrenceBackgroundStyle occurrenceBackgroundStyle() const { return _occurrenceBackgroundStyle; }
    void setOccurrenceBackgroundStyle(OccurrenceBackgroundStyle style) { _set(_occurrenceBackgroundStyle, style); }

    /// A colour that is set wins over the one that follows from the state, until the state or the calendar's colour
    /// changes.
    Color titleTextColor() const;
    void setTitleTextColor(const std::optional<Color>& color) { _set(_titleTextColor, color); }
    Color secondaryTextColor() const;
    void setSecondaryTextColor(const std::optional<Color>& color) { _set(_secondaryTextColor, color); }
    Color statusTextColor() const;
    Color strikethroughColor() const;
    /// Kept for whoever hosts the box; nothing for the clear colour.
    const std::optional<Color>& textBackgroundColor() const { return _textBackgroundColor; }
    void setTextBackgroundColor(const std::optional<Color>& color);

    /// The text with the line breaks that suit the view's size.
    const AttributedText& attributedContentString() const;
    /// The width of all of the text on one line.
    float textNaturalWidth() const;
    float minimumNaturalHeightForPrimaryText() const { return _primaryFont().lineHeight(); }
    float minimumNaturalHeightAllText() const;
    /// Whether a mark is drawn before the text.
    bool hasIcon() const { return _birthday || (_facebook && !_needsReply); }

    Size sizeThatFits(Size size) const override;
    void displayLayer(Layer& layer) override;
    std::string visibleText() const override;

private:
    struct Icon {
        Ref<Image> image;
        Point origin;
    };

    template <class Value>
    void _set(Value& field, const Value& value)
    {
        if (field != value) {
            field = value;
            _textDidChange();
        }
    }

    template <class Value>
    void _setColoring(Value& field, const Value& value)
    {
        if (field != value)
            _titleTextColor = _secondaryTextColor = std::nullopt;
        _set(field, value);
    }

    void boundsDidChange(const Rect& oldBounds) override;
    void _textDidChange();

    Font _primaryFont() const;
    std::string _statusWord() const;
    TextOptions _textOptions() const;
    TextAttributes _attributes(const Font& font, const Color& color, float kerning) const;
    AttributedText _buildText(const std::optional<Size>& room) const;
    AttributedText _invitationPrefix(const TextAttributes& titleAttributes) const;
    Icon _icon() const;
    float _iconOffset() const;

    std::string _title;
    std::string _location;
    std::optional<Color> _color;
    std::optional<Color> _titleTextColor;
    std::optional<Color> _secondaryTextColor;
    std::optional<Color> _textBackgroundColor;
    OccurrenceBackgroundStyle _occurrenceBackgroundStyle = OccurrenceBackgroundStyle::Standard;
    bool _allDay = false;
    bool _birthday = false;
    bool _facebook = false;
    bool _cancelled = false;
    bool _tentative = false;
    bool _declined = false;
    bool _needsReply = false;
    bool _selected = false;
    bool _allDayDrawingStyle = false;
    bool _usesSmallText = false;
    bool _hideText = false;

    mutable std::optional<AttributedText> _attributedContentString;
    mutable std::optional<float> _naturalWidth;
};

/// The colour of an occurrence whose calendar has none.
Color defaultOccurrenceColor();

} // namespace vesprane
