#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/input/GestureRecognizer.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

/// A drum of numbered rows that follows the finger, coasts, and always comes to rest with one row in its middle.
class PickerWheel final : public View {
public:
    static constexpr float kRowHeight = 34;

    /// What a wheel shows, and whom it tells.
    struct Content {
        int firstRow = 0;
        int rowCount = 1;
        /// Whether the first row follows the last.
        bool wraps = false;
        std::function<std::string(int row)> title;
        /// A row that cannot be chosen is dimmed.
        std::function<bool(int row)> isAvailable;
        /// The person has turned the wheel, and it has been put down or has coasted to rest.
        std::function<void()> didSettle;
        Font font;
        Color color;
        TextAlignment alignment = TextAlignment::Center;
    };

    explicit PickerWheel(Content content);

    /// The row in the middle, or the one on which the wheel is about to rest.
    int selectedRow() const { return _rowAt(_target); }
    /// Takes the shortest way, and tells nobody.
    void selectRow(int row, bool animated);
    /// Whether the person's last turn has yet to settle.
    bool isTurning() const { return _turning; }

    /// The room that the titles leave at the sides, where the wheel can still be touched.
    void setTitleMargins(float left, float right);

    /// The selected row's title.
    std::string visibleText() const override { return _content.title(selectedRow()); }
    void didMoveToWindow() override;
    void touchesBeganWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesMovedWithEvent(const Touches&, const TouchEvent&) override {}
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event) override;

private:
    void drawRect(Context& context, const Rect& rect) override;

    int _rowAt(double position) const;
    double _withinEnds(double position) const;
    float _radius() const;
    void _dragged(const Ref<GestureRecognizer>& recognizer);
    void _snapTo(double position);
    void _glideTo(double position, double duration);
    void _arrive();

    const Content _content;
    EdgeInsets _titleMargins;
    /// In rows. On a wheel that wraps it runs on beyond the ends.
    double _position = 0;
    double _target = 0;
    double _dragStart = 0;
    Subscription _glide;
    bool _turning = false;
    bool _dragging = false;
    /// The finger has landed on a wheel in motion, to stop it.
    bool _caught = false;
};

} // namespace toolkit
