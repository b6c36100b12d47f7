#pragma once

#include "platform/toolkit/views/View.h"

namespace toolkit {

/// The tinted pin at one end of a selection, with room around it for a finger.
class SelectionHandle final : public View {
public:
    enum class End { Start, Finish };

    explicit SelectionHandle(End end);

    /// Stands the pin on a caret of its superview.
    void placeAt(const Rect& caret);

private:
    void drawRect(Context& context, const Rect& rect) override;

    const End _end;
};

} // namespace toolkit
