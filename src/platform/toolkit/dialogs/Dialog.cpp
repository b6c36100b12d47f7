/*
 * Runs the life of a dialog: numbering its buttons, entering over a host or the window, taking an
 * answer and leaving. The _visible flag governs this: showOver sets it, the first dismissal clears
 * it, and later clicks or dismissals return early. Button taps and Escape go through
 * clickButtonAtIndex, which reports and then dismisses. A subclass has to build its content before
 * it calls showOver, which lays out and calls setContentShown at once.
 */
#include "platform/toolkit/dialogs/Dialog.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

namespace toolkit {

namespace {

constexpr double kEnterDuration = 0.3;
constexpr double kLeaveDuration = 0.2;
constexpr float kDimming = 0.4f;
constexpr float kButtonPadding = 10;
constexpr float kSmallestButtonFontSize = 12;

/// Darkens under the finger, and is touched only within its bounds, since its neighbours are right beside it.
class DialogButton final : public Button {
public:
    bool pointInsideWithEvent(Point point, const TouchEvent&) const override { return bounds().contains(point); }

private:
    void stateDidChange() override
    {
        Button::stateDidChange();
        setBackgroundColor(isHighlighted() ? Color::gray(0.5f, 0.2f) : Color::clear());
    }
};

} // namespace

Dialog::Dialog(std::string title) : _title(std::move(title))
{
    const auto dimmer = make<Control>();
    dimmer->setBackgroundColor(Color::gray(0, kDimming));
    dimmer->setAutoresizingMask(Autoresizing::FlexibleSize);
    // This points to a virtual method, so a tap runs the subclass's override.
    dimmer->addTargetActionForControlEvents(this, &Dialog::didTapOutside, ControlEvent::TouchUpInside);
    _dimmer = dimmer;
    addSubview(dimmer);
    setAutoresizingMask(Autoresizing::FlexibleSize);
}

int Dialog::addButtonWithTitle(std::string title)
{
    _buttonTitles.push_back(std::move(title));
    return numberOfButtons() - 1;
}

const std::string& Dialog::buttonTitleAtIndex(int index) const
{
    require(index >= 0 && index < numberOfButtons(), "The dialog has no such button");
    return _buttonTitles[static_cast<std::size_t>(index)];
}

std::vector<int> Dialog::otherButtonIndexes() const
{
    std::vector<int> indexes;
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (index != _cancelButtonIndex)
            indexes.push_back(index);
    }
    return indexes;
}

Ref<View> Dialog::makeButton(int index, const Font& font, const std::optional<Color>& color)
{
    const auto button = make<DialogButton>();
    button->setTitleForState(buttonTitleAtIndex(index), ControlState::Normal);
    button->setTintColor(color);
    button->setContentEdgeInsets({.left = kButtonPadding, .right = kButtonPadding});
    button->titleLabel()->setFont(font);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumFontSize(kSmallestButtonFontSize);
    button->addTargetActionForControlEvents(
        this, [this, index] { clickButtonAtIndex(index); }, ControlEvent::TouchUpInside);
    return button;
}

void Dialog::showOver(const Ref<View>& host)
{
    _visible = true;
    performWithoutAnimation([&] {
        if (host) {
            setFrame(host->bounds());
            host->addSubview(this);
        } else {
            Application::shared().window()->addOverlay(this, OverlayLevel::Dialog);
        }
        // Layout must come before _setShown(false): an action sheet reads its panel's height there
        // to know how far to move it out.
        setNeedsLayout();
        layoutIfNeeded();
        _setShown(false);
    });
    animate({.duration = kEnterDuration, .curve = AnimationCurve::Glide, .allowUserInteraction = true},
            [this] { _setShown(true); });
}

void Dialog::_setShown(bool shown)
{
    _dimmer->setAlpha(shown ? 1 : 0);
    setContentShown(shown);
}

void Dialog::clickButtonAtIndex(int index)
{
    if (!_visible)
        return;
    // The listener may dismiss the dialog itself and drop the last reference to it. This one keeps
    // it alive for the call below, which then finds _visible false and does nothing.
    const Ref<Dialog> self(this);
    reportClick(index);
    dismissWithClickedButtonIndexAnimated(index, true);
}

void Dialog::dismissWithClickedButtonIndexAnimated(int index, bool animated)
{
    // Cleared before the animation starts, so that a second tap during the fade is not reported,
    // and setContentShown can tell leaving from entering.
    if (!std::exchange(_visible, false))
        return;

    const auto finish = [self = Ref(this), index](bool) {
        // The dialog may have been shown again while it faded. It then stays in place, but the
        // earlier dismissal is still reported.
        if (!self->_visible)
            self->removeFromSuperview();
        self->reportDismissal(index);
    };
    const auto leave = [this] { _setShown(false); };
    if (animated) {
        animate({.duration = kLeaveDuration, .allowUserInteraction = true}, leave, finish);
    } else {
        leave();
        finish(true);
    }
}

bool Dialog::keyPressed(const KeyEvent& event)
{
    if (event.key == Key::Escape && hasCancelButton())
        clickButtonAtIndex(_cancelButtonIndex);
    // True for every key, including those it does nothing with.
    return true;
}

} // namespace toolkit
