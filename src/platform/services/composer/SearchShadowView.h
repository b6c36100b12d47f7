#pragma once

#include "platform/services/Prelude.h"
#include "platform/toolkit/views/View.h"

namespace services {

/// The edge that a recipient field casts over the search results beneath it.
class SearchShadowView : public View {
public:
    static constexpr float defaultHeight() { return 4; }

    explicit SearchShadowView(const Rect& frame);

private:
    void drawRect(Context& context, const Rect& rect) override;
};

} // namespace services
