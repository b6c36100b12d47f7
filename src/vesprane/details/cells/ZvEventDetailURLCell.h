#pragma once

#include "platform/foundation/text/Url.h"
#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

class ZvTextViewWithLabelTextMetrics;

/// An event's URL under a heading. It can be tapped only when it is harmless, as anybody may have written it.
class ZvEventDetailURLCell final : public ZvEventDetailCell {
public:
    ZvEventDetailURLCell(const Ref<ZvEvent>& event, bool editable,
                         TableViewCellStyle style = TableViewCellStyle::Default);

    void setURL(const std::optional<Url>& url);

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    Ref<Label> _headingLabel;
    Ref<ZvTextViewWithLabelTextMetrics> _urlView;
};

} // namespace vesprane
