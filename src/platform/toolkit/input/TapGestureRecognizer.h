#pragma once

#include "platform/toolkit/input/GestureRecognizer.h"

namespace toolkit {

/// Recognizes a tap, or several in quick succession. Its action runs once, in the ended state.
class TapGestureRecognizer final : public GestureRecognizer {
public:
    explicit TapGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

    int numberOfTapsRequired() const { return _numberOfTapsRequired; }
    void setNumberOfTapsRequired(int count);

private:
    void touchBegan(const Touch&) override {}
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    int _numberOfTapsRequired = 1;
};

} // namespace toolkit
