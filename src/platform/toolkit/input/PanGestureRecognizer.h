#pragma once

#include "platform/toolkit/input/GestureRecognizer.h"

namespace toolkit {

/// Begins once a finger has clearly moved, and then follows it until it lifts.
class PanGestureRecognizer final : public GestureRecognizer {
public:
    explicit PanGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

    /// The way from where the finger landed, or from the last `setTranslationInView`.
    Point translationInView(const Ref<View>& view) const;
    void setTranslationInView(Point translation, const Ref<View>& view);
    /// Points per second; zero between gestures.
    Point velocityInView(const Ref<View>& view) const;

private:
    friend class ScrollView;

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;

    Point _origin;
    Point _velocity;
};

} // namespace toolkit
