#pragma once

#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvLayoutContainerView;

/// Places the subviews of a container.
class ZvLayoutContainerViewDelegate {
public:
    virtual void layoutContainerView(const Ref<ZvLayoutContainerView>& view) = 0;

protected:
    ~ZvLayoutContainerViewDelegate() = default;
};

/// A view that leaves its layout to a delegate.
class ZvLayoutContainerView final : public View {
public:
    using View::View;

    Ref<ZvLayoutContainerViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvLayoutContainerViewDelegate> delegate) { _delegate = std::move(delegate); }

    void layoutSubviews() override
    {
        if (const auto delegate = _delegate.lock())
            delegate->layoutContainerView(this);
    }

private:
    Weak<ZvLayoutContainerViewDelegate> _delegate;
};

} // namespace vesprane
