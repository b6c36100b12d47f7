#pragma once

#include "platform/toolkit/views/ScrollView.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Decides, gesture by gesture, whether a scroll view may move.
class BlockableScrollViewDelegate {
public:
    virtual bool blockableScrollViewShouldAllowScrolling() = 0;

protected:
    ~BlockableScrollViewDelegate() = default;
};

/// A scroll view whose gestures can be refused.
class BlockableScrollView final : public ScrollView {
public:
    using ScrollView::ScrollView;

    Ref<BlockableScrollViewDelegate> blockableDelegate() const { return _blockableDelegate.lock(); }
    void setBlockableDelegate(Weak<BlockableScrollViewDelegate> delegate) { _blockableDelegate = std::move(delegate); }

    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer) override
    {
        const auto delegate = _blockableDelegate.lock();
        return ScrollView::gestureRecognizerShouldBegin(recognizer) &&
               (!delegate || delegate->blockableScrollViewShouldAllowScrolling());
    }

private:
    Weak<BlockableScrollViewDelegate> _blockableDelegate;
};

} // namespace vesprane
