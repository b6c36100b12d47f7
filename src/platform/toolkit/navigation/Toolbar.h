#pragma once

#include "platform/toolkit/navigation/BarButtonItem.h"

namespace toolkit {

/// For a toolbar's custom view that wants to know when the bar is the lower one of a phone held sideways.
class MiniBarStateObserver {
public:
    virtual void updateForMiniBarState(bool isMini) = 0;

protected:
    ~MiniBarStateObserver() = default;
};

/// The opaque bar of items under a screen. A custom view that is the only item is left to place itself.
class Toolbar final : public View {
public:
    explicit Toolbar(Rect frame = {});

    const BarButtonItems& items() const { return _items; }
    void setItems(BarButtonItems items) { setItemsAnimated(std::move(items), false); }
    void setItemsAnimated(BarButtonItems items, bool animated);

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    void _reportMiniBarState();

    BarButtonItems _items;
    Ref<View> _hairline;
    std::optional<bool> _reportedMiniState;
};

} // namespace toolkit
