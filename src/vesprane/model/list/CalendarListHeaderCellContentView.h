#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/Date.h"
#include "platform/graphics/Font.h"
#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The texts of a day's header: the weekday over the rows' times, the date, and the week number if it is wanted.
class CalendarListHeaderCellContentView final : public View {
public:
    /// One of the texts as it is drawn.
    struct Text {
        std::string text;
        Font font;
        /// In the view's bounds.
        Rect frame;
        /// Whether the text is wider than its frame and ends in an ellipsis.
        bool isCut = false;
    };

    /// How far every text keeps from the edges, as the rows beneath keep their dots and titles.
    static constexpr float kMargin = 10;

    explicit CalendarListHeaderCellContentView(const Rect& frame = {});

    AbsoluteTime date() const { return _date; }
    void setDate(AbsoluteTime date);
    bool indentsForDots() const { return _indentsForDots; }
    void setIndentsForDots(bool indents);
    bool showWeekNumber() const { return _showWeekNumber; }
    void setShowWeekNumber(bool show);

    static Color _normalTextColor();
    static Color _normalTextShadowColor();
    static Font _weekNumberFont();
    /// Where a text's shadow is drawn.
    static Rect _rectForOffetTextShadow(const Rect& rect);

    void drawTitleWithColorWithShadowColorInRect(Context& context, std::string_view title, const Color& color,
                                                 const Color& shadowColor, const Rect& rect) const;

    std::string visibleText() const override;
    /// The texts laid out for the present bounds, in the order they are drawn.
    std::vector<Text> texts() const;

private:
    void drawRect(Context& context, const Rect& rect) override;

    std::string _weekdayText() const;
    std::string _dateText() const;
    std::string _weekNumberText() const;

    AbsoluteTime _date = 0;
    bool _indentsForDots = false;
    bool _showWeekNumber = false;
    Subscription _localeObservation;
};

} // namespace vesprane
