#pragma once

#include "platform/toolkit/dialogs/Dialog.h"

namespace toolkit {

class ActionSheet;
class DialogCard;
class Toolbar;

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 1, BlackOpaque = 2 };

/// Hears the choice made in an action sheet.
class ActionSheetDelegate {
public:
    /// Sent for a tap only, before the sheet leaves. A tap outside the sheet is one on its cancel button.
    virtual void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>&, int /*buttonIndex*/) {}
    /// Sent once the sheet has left, also after a dismissal by code.
    virtual void actionSheetDidDismissWithButtonIndex(const Ref<ActionSheet>&, int /*buttonIndex*/) {}

protected:
    ~ActionSheetDelegate() = default;
};

/// A list of choices that rises from the bottom of the window, or of the popover that it is shown in.
class ActionSheet final : public Dialog {
public:
    /// The buttons that are named are numbered in the order destructive, others, cancel.
    explicit ActionSheet(std::string title = {}, Weak<ActionSheetDelegate> delegate = nullptr,
                         std::string cancelButtonTitle = {}, std::string destructiveButtonTitle = {},
                         const std::vector<std::string>& otherButtonTitles = {});

    void setDelegate(Weak<ActionSheetDelegate> delegate) { _delegate = std::move(delegate); }
    int destructiveButtonIndex() const { return _destructiveButtonIndex; }
    void setDestructiveButtonIndex(int index) { _destructiveButtonIndex = index; }
    ActionSheetStyle actionSheetStyle() const { return _style; }
    void setActionSheetStyle(ActionSheetStyle style) { _style = style; }

    /// Puts the keyboard away and shows the sheet.
    void showInView(const Ref<View>& view);
    void showFromToolbar(const Ref<Toolbar>& toolbar);
    void layoutSubviews() override;

private:
    void setContentShown(bool shown) override;
    void reportClick(int index) override;
    void reportDismissal(int index) override;
    void didTapOutside() override;
    void _makeCards();
    /// The heights of the two cards for a width and the room there is.
    std::pair<float, float> _cardHeights(Size room) const;

    Weak<ActionSheetDelegate> _delegate;
    int _destructiveButtonIndex = kNoButton;
    ActionSheetStyle _style = ActionSheetStyle::Automatic;
    Ref<View> _panel;
    Ref<DialogCard> _choices;
    Ref<DialogCard> _cancel;
};

} // namespace toolkit
