#pragma once

#include "vesprane/model/list/CalendarListHeaderCellContentView.h"

namespace vesprane {

/// The header of one day in a list of occurrences. It is always as high as its background image.
class CalendarListHeaderCell final : public View {
public:
    CalendarListHeaderCell(const Rect& frame, AbsoluteTime date);

    AbsoluteTime date() const { return _contentView->date(); }
    void setDate(AbsoluteTime date) { _contentView->setDate(date); }
    /// Whether the rows beneath have a column of calendar dots.
    bool indentsForDots() const { return _contentView->indentsForDots(); }
    void setIndentsForDots(bool indents) { _contentView->setIndentsForDots(indents); }
    bool showWeekNumber() const { return _contentView->showWeekNumber(); }
    void setShowWeekNumber(bool show) { _contentView->setShowWeekNumber(show); }
    bool reusable() const { return true; }

    /// Keeps the bottom edge of the frame that is asked for.
    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size size) const override;
    void setOpaque(bool opaque) override;
    void setNeedsDisplay() override;
    void displayLayer(Layer& layer) override;

private:
    Ref<Image> _backgroundImage() const;

    const Ref<CalendarListHeaderCellContentView> _contentView;
};

} // namespace vesprane
