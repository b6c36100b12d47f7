#pragma once

#include "platform/graphics/Font.h"
#include "platform/toolkit/views/View.h"

#include <string>
#include <vector>

namespace toolkit {

/// The index of a button that a dialog does not have.
constexpr int kNoButton = -1;

/// What alerts and action sheets share: a question with numbered buttons that dims and blocks what is behind it.
/// A visible dialog keeps itself alive. Its buttons are fixed once it is shown.
class Dialog : public View {
public:
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

    /// Returns the index of the new button.
    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(_buttonTitles.size()); }
    const std::string& buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return _cancelButtonIndex; }
    void setCancelButtonIndex(int index) { _cancelButtonIndex = index; }

    /// True from being shown until the dismissal begins.
    bool isVisible() const { return _visible; }
    /// Reports the dismissal but no click. Does nothing unless the dialog is visible.
    void dismissWithClickedButtonIndexAnimated(int index, bool animated);
    /// Escape is a tap on the cancel button.
    bool keyPressed(const KeyEvent& event) override;

protected:
    explicit Dialog(std::string title);

    /// Covers `host`, or without one the window, and animates the content in.
    void showOver(const Ref<View>& host);
    /// The button indexes in order, without that of the cancel button.
    std::vector<int> otherButtonIndexes() const;
    bool hasCancelButton() const { return _cancelButtonIndex >= 0 && _cancelButtonIndex < numberOfButtons(); }
    /// Reports the click and dismisses the dialog, unless the listener has.
    void clickButtonAtIndex(int index);
    /// A button that calls `clickButtonAtIndex`, in the tint colour unless another is given.
    Ref<View> makeButton(int index, const Font& font, const std::optional<Color>& color = {});

    /// Puts the content where it is before it enters and after it has left, or where it rests.
    virtual void setContentShown(bool shown) = 0;
    virtual void reportClick(int index) = 0;
    virtual void reportDismissal(int index) = 0;
    virtual void didTapOutside() {}

private:
    void _setShown(bool shown);

    std::string _title;
    std::vector<std::string> _buttonTitles;
    int _cancelButtonIndex = kNoButton;
    bool _visible = false;
    Ref<View> _dimmer;
};

} // namespace toolkit
