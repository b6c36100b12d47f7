#pragma once

#include "platform/toolkit/dialogs/Dialog.h"

namespace toolkit {

class AlertView;
class DialogCard;

/// Hears the answer to an alert.
class AlertViewDelegate {
public:
    /// Sent for a tap only, before the alert leaves.
    virtual void alertViewClickedButtonAtIndex(const Ref<AlertView>&, int /*buttonIndex*/) {}
    /// Sent once the alert has left, also after a dismissal by code.
    virtual void alertViewDidDismissWithButtonIndex(const Ref<AlertView>&, int /*buttonIndex*/) {}

protected:
    ~AlertViewDelegate() = default;
};

/// A card with a title, a message and buttons in the middle of the window. Two buttons that fit stand side by side,
/// cancel on the left; otherwise they are stacked, cancel last.
class AlertView final : public Dialog {
public:
    /// A cancel button, when named, has index 0 and the others follow it.
    explicit AlertView(std::string title = {}, std::string message = {}, Weak<AlertViewDelegate> delegate = nullptr,
                       std::string cancelButtonTitle = {}, const std::vector<std::string>& otherButtonTitles = {});

    const std::string& message() const { return _message; }
    void setMessage(std::string message) { _message = std::move(message); }
    void setDelegate(Weak<AlertViewDelegate> delegate) { _delegate = std::move(delegate); }
    void setStacksButtons(bool stacks) { _stacksButtons = stacks; }

    /// Puts the keyboard away and shows the alert in front of everything.
    void show();
    void layoutSubviews() override;

private:
    void setContentShown(bool shown) override;
    void reportClick(int index) override;
    void reportDismissal(int index) override;
    void _addButtons();

    std::string _message;
    Weak<AlertViewDelegate> _delegate;
    bool _stacksButtons = false;
    Ref<DialogCard> _card;
};

} // namespace toolkit
