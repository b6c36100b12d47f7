#pragma once

#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/navigation/Toolbar.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class YqEventStatusButtonsView;

/// Hears the strip's buttons, and remembers the font size at which their titles fit.
class YqEventStatusButtonsViewDelegate {
public:
    virtual void eventStatusButtonsViewDidSelectButtonAtIndex(const Ref<YqEventStatusButtonsView>& view, int index) = 0;
    /// 0 makes the strip look for a size afresh.
    virtual float eventStatusButtonsViewButtonFontSize(const Ref<YqEventStatusButtonsView>& view) = 0;
    virtual void eventStatusButtonsViewCalculatedFontSizeToFit(const Ref<YqEventStatusButtonsView>& view,
                                                               float size) = 0;

protected:
    ~YqEventStatusButtonsViewDelegate() = default;
};

enum class StatusButtonsTextSize { Regular = 0, Large = 1 };

/// A row of text buttons for a toolbar, of which at most one is selected and bold. Titles shrink until they fit.
class YqEventStatusButtonsView : public View, public MiniBarStateObserver {
public:
    static constexpr int kNoSelection = 0x7FFFFFFF;

    YqEventStatusButtonsView(const Rect& frame, std::vector<std::string> buttonTitleStrings,
                             Weak<YqEventStatusButtonsViewDelegate> delegate);

    Ref<YqEventStatusButtonsViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<YqEventStatusButtonsViewDelegate> delegate) { _delegate = std::move(delegate); }

    const std::vector<std::string>& buttonTitleStrings() const { return _buttonTitleStrings; }
    /// Other titles leave no button selected.
    void setButtonTitleStrings(std::vector<std::string> titles);
    int selectedButtonIndex() const { return _selectedButtonIndex; }
    /// An index without a button selects none. The delegate is not told.
    void setSelectedButtonIndex(int index);
    float buttonsCharge() const { return _buttonsCharge; }
    void setButtonsCharge(float charge);
    StatusButtonsTextSize textSizeMode() const { return _textSizeMode; }
    void setTextSizeMode(StatusButtonsTextSize mode);
    /// The second button, or null.
    Ref<Button> centerButton() const { return _buttons.size() > 1 ? _buttons[1] : nullptr; }

    /// Does nothing for the selected button.
    void buttonTapped(const Ref<Button>& button);

    void updateForMiniBarState(bool isMini) override;
    void layoutSubviews() override;

private:
    Ref<Button> _toolbarButtonWithTitle(const std::string& title);
    void _setupButtons();
    void _updateSelectionToButton(const Ref<Button>& selected);
    static Font _fontForButtonWithSize(const Button& button, float size);
    void _updateButtonFontsWithSize(float size);
    float _defaultFontSizeForButtons() const;
    Size _naturalSizeOf(const Button& button) const;
    float _totalWidthOfButtons() const;
    void _placeButtons(float margin);

    std::vector<Ref<Button>> _buttons;
    Weak<YqEventStatusButtonsViewDelegate> _delegate;
    std::vector<std::string> _buttonTitleStrings;
    int _selectedButtonIndex = kNoSelection;
    float _buttonsCharge = 0;
    StatusButtonsTextSize _textSizeMode = StatusButtonsTextSize::Regular;
    /// The size at which the titles fitted at the last layout; a change of selection keeps it.
    float _cachedFittingFontSize = _defaultFontSizeForButtons();
};

} // namespace vesprane
