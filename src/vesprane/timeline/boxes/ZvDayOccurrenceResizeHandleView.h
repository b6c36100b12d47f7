#pragma once

#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvDayOccurrenceView;

/// A small ring on the edge of a box, in the middle of a large touch target. It lives beside the box, in its parent.
class ZvDayOccurrenceResizeHandleView final : public View {
public:
    ZvDayOccurrenceResizeHandleView(const Rect& frame, const Ref<ZvDayOccurrenceView>& occurrenceView);

    /// Null while the handle is in no view.
    Ref<ZvDayOccurrenceView> occurrenceView() const { return superview() ? _occurrenceView.lock() : nullptr; }
    const Color& baseColor() const { return _baseColor; }
    void setBaseColor(const Color& color);

private:
    void drawRect(Context& context, const Rect& rect) override;
    Rect _circleRect() const;

    Weak<ZvDayOccurrenceView> _occurrenceView;
    Color _baseColor;
};

} // namespace vesprane
