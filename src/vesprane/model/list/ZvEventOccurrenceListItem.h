#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/Date.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/views/View.h"
#include "vesprane/model/list/OccurrenceState.h"

namespace vesprane {

/// One occurrence as a row that is drawn in one piece: its calendar's mark, its time, its title and its location.
class ZvEventOccurrenceListItem final : public View {
public:
    enum class Designator { None = 0, AM = 1, PM = 2 };

    static constexpr float xMidpointForCalendarDot() { return 13.75; }
    static constexpr float defaultHeight() { return 49; }
    /// Where the times end, and the width of an hour's label. Both follow the locale.
    static float timeWidthIncludingDots(bool includingDots);
    static float hourWidth();
    static void _invalidateWidths();

    explicit ZvEventOccurrenceListItem(const Rect& frame = {});
    explicit ZvEventOccurrenceListItem(const Ref<ZvEvent>& event);

    void updateWithEvent(const Ref<ZvEvent>& event);

    const std::string& title() const { return _title; }
    void setTitle(const std::string& title) { _update(_title, title); }
    void setLocation(const std::string& location) { _update(_location, location); }

    bool isAllDay() const { return _isAllDay; }
    void setIsAllDay(bool allDay);
    /// Ignored by an all-day row.
    void setDisplayDate(Date date);
    /// Whether the time is the end of an event that began on an earlier day.
    void setIsEndDate(bool isEnd) { _update(_isEndDate, isEnd); }
    Designator designator() const;

    void setIsBirthday(bool birthday) { _update(_state.birthday, birthday); }
    void setIsFacebook(bool facebook) { _update(_state.facebook, facebook); }
    void setTentative(bool tentative) { _update(_state.tentative, tentative); }
    void setDeclined(bool declined) { _update(_state.declined, declined); }
    void setNeedsReply(bool needsReply) { _update(_state.needsReply, needsReply); }
    bool isCancelled() const { return _state.cancelled; }
    void setCancelled(bool cancelled) { _update(_state.cancelled, cancelled); }

    void setDotColor(const std::optional<Color>& color) { _update(_dotColor, color); }
    void setShowsColors(bool shows) { _update(_showsColors, shows); }
    void setIndentsForMissingDot(bool indents) { _update(_indentsWithoutDot, indents); }
    bool isHighlighted() const { return _isSelected; }
    void setHighlighted(bool highlighted) { _update(_isSelected, highlighted); }
    bool showDisclosure() const { return false; }

    /// The mark of the calendar, or of the event's kind or state.
    Ref<Image> _dot() const;
    /// The frame of an invitation's row; null for no colour.
    static Ref<Image> outlineImageWithColor(const std::optional<Color>& color);

    Size sizeThatFits(Size size) const override { return {size.width, defaultHeight()}; }
    std::string visibleText() const override;

private:
    template <class Value>
    void _update(Value& field, const Value& value)
    {
        if (std::exchange(field, value) != value)
            setNeedsDisplay();
    }

    std::string _timeString() const;
    std::string _designatorString() const;
    bool _showsEndsLabel() const { return _isEndDate && !_isAllDay; }
    /// The one colour in which the row's state has all of its text drawn, if it has.
    std::optional<Color> _staticDrawingColor() const;
    /// Makes that colour current, and says whether there was one.
    bool setUpStaticDrawingColor(Context& context) const;

    void drawRect(Context& context, const Rect& rect) override;
    /// Without a width of more than 0 the text is drawn on one line as long as it is. A fixed colour wins over the
    /// default one.
    Size drawTextWithDefaultColorAtPointForWidthFontLineBreakModeStaticColor(Context& context, std::string_view text,
                                                                             const Color& defaultColor, Point point,
                                                                             float width, const Font& font,
                                                                             LineBreakMode mode,
                                                                             bool staticColor) const;
    Size drawBoldTextAtPointForWidthFontLineBreakModeStaticColor(Context& context, std::string_view text, Point point,
                                                                 float width, const Font& font, LineBreakMode mode,
                                                                 bool staticColor) const;
    Size drawDeemphasizedTextAtPointForWidthFontLineBreakModeStaticColor(Context& context, std::string_view text,
                                                                         Point point, float width, const Font& font,
                                                                         LineBreakMode mode, bool staticColor) const;
    void _drawBackground(Context& context) const;
    void _drawTitleAndLocation(Context& context, float timeWidth, bool staticColor) const;
    void _drawTime(Context& context, float right, bool staticColor) const;
    /// Answers its height.
    float _drawEndsLabel(Context& context, float right, float timeHeight, bool staticColor) const;
    void _drawMark(Context& context) const;
    float _topOfSingleLine(const Font& font) const;

    std::string _title;
    std::string _location;
    std::optional<Date> _displayDate;
    std::optional<Color> _dotColor;
    OccurrenceState _state;
    bool _isAllDay = false;
    bool _isEndDate = false;
    bool _indentsWithoutDot = false;
    bool _showsColors = false;
    bool _isSelected = false;
    Subscription _localeObservation;
};

} // namespace vesprane
