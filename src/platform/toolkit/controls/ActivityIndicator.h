#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

enum class ActivityIndicatorStyle { White = 1, Gray = 2 };

/// A 20-point spinner that says that work is under way. It costs nothing while it is stopped or in no window.
class ActivityIndicator final : public View {
public:
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::Gray);

    void startAnimating() { _setAnimating(true); }
    void stopAnimating() { _setAnimating(false); }
    bool isAnimating() const { return _animating; }

    /// On by default.
    bool hidesWhenStopped() const { return _hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void didMoveToWindow() override;

private:
    void drawRect(Context& context, const Rect& rect) override;
    void _setAnimating(bool animating);
    void _update();
    void _updateTimer();

    Color _color;
    Subscription _timer;
    int _leadingDot = 0;
    bool _animating = false;
    bool _hidesWhenStopped = true;
};

} // namespace toolkit
