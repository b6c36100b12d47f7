#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/cells/ZvCellShortener.h"

namespace vesprane {

/// Who made or last changed a shared event, and when: a value row, with a second one under it once that is asked for.
class CalendarEventEditedByCell : public TableViewCell {
public:
    explicit CalendarEventEditedByCell(TableViewCellStyle style = TableViewCellStyle::Value1,
                                       std::string reuseIdentifier = {})
        : TableViewCell(style, std::move(reuseIdentifier))
    {
    }

    /// The second row takes its fonts and colours from the first.
    Ref<Label> textLabel2() { return _labelOnFirstUse(_titleLabel2); }
    Ref<Label> detailTextLabel2() { return _labelOnFirstUse(_valueLabel2); }

    /// A value that only stands in for a missing one is grey.
    bool detailTextIsPlaceholder() const { return (_valuePlaceholder & kFirstValue) != 0; }
    void setDetailTextIsPlaceholder(bool isPlaceholder);
    bool detailText2IsPlaceholder() const { return (_valuePlaceholder & kSecondValue) != 0; }
    void setDetailText2IsPlaceholder(bool isPlaceholder);

    Ref<ZvCellShortener> shortener() const { return _shortener.lock(); }
    void setShortener(Weak<ZvCellShortener> shortener) { _shortener = std::move(shortener); }

    void layoutSubviews() override;

private:
    static void _copyTextLabelAttributesFromTo(const Ref<Label>& source, const Ref<Label>& target);
    Ref<Label> _labelOnFirstUse(Ref<Label>& label);
    void _layOutRows();
    void _layOutTitles();
    void _layOutSecondValue();
    void _checkValueWidth();

    Ref<Label> _titleLabel2;
    Ref<Label> _valueLabel2;
    static constexpr unsigned kFirstValue = 1 << 0;
    static constexpr unsigned kSecondValue = 1 << 1;
    /// A bit for each row whose value stands in for a missing one.
    unsigned _valuePlaceholder : 2 = 0;
    Weak<ZvCellShortener> _shortener;
};

} // namespace vesprane
