#pragma once

#include "platform/toolkit/navigation/BarButtonItem.h"

namespace toolkit {

/// What a navigation bar shows for one screen. Both item lists run from the edge of the bar towards its middle.
class NavigationItem final : public Object {
public:
    explicit NavigationItem(std::string title = {}) : _title(std::move(title)) {}

    const std::string& title() const { return _title; }
    void setTitle(const std::string& title);
    /// A line of explanation above the title.
    const std::string& prompt() const { return _prompt; }
    void setPrompt(const std::string& prompt);
    /// What the back button of the next screen reads, when not the title.
    const std::string& backButtonTitle() const { return _backButtonTitle; }
    void setBackButtonTitle(const std::string& title) { _backButtonTitle = title; }
    /// Left items replace the back button as well.
    bool hidesBackButton() const { return _hidesBackButton; }
    void setHidesBackButton(bool hides);

    const BarButtonItems& leftBarButtonItems() const { return _leftItems; }
    void setLeftBarButtonItems(BarButtonItems items, bool animated = false);
    const BarButtonItems& rightBarButtonItems() const { return _rightItems; }
    void setRightBarButtonItems(BarButtonItems items, bool animated = false);

    /// The outermost item that is not a space. Setting one replaces the list; null empties it.
    Ref<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(const Ref<BarButtonItem>& item) { setLeftBarButtonItemAnimated(item, false); }
    void setLeftBarButtonItemAnimated(const Ref<BarButtonItem>& item, bool animated);
    Ref<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(const Ref<BarButtonItem>& item) { setRightBarButtonItemAnimated(item, false); }
    void setRightBarButtonItemAnimated(const Ref<BarButtonItem>& item, bool animated);

private:
    friend class NavigationBar;

    void _didChange(bool animated = false) const;

    std::string _title;
    std::string _prompt;
    std::string _backButtonTitle;
    bool _hidesBackButton = false;
    BarButtonItems _leftItems;
    BarButtonItems _rightItems;
    std::function<void(bool animated)> _changeHandler;
};

} // namespace toolkit
