#pragma once

#include "platform/toolkit/views/View.h"

namespace toolkit {

/// The dark strip of commands that floats beside a selection. A touch anywhere else puts it away and goes on.
class EditMenu final : public View {
public:
    struct Command {
        std::string title;
        std::function<void()> perform;
    };

    explicit EditMenu(const std::vector<Command>& commands);

    /// Above the rectangle of `view`, or below it where there is no room. Nothing shows for a view in no window.
    void showBeside(const Rect& rect, const Ref<View>& view);

    Ref<View> hitTestWithEvent(Point point, const TouchEvent& event) override;

private:
    void boundsDidChange(const Rect& oldBounds) override;
    void _dismiss();

    Ref<View> _strip;
};

} // namespace toolkit
