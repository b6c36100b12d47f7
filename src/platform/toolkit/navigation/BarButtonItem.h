#pragma once

#include "platform/toolkit/views/View.h"

#include <functional>
#include <optional>
#include <string>

namespace toolkit {

enum class BarButtonSystemItem {
    Done = 0,
    Cancel = 1,
    Edit = 2,
    Add = 4,
    FlexibleSpace = 5,
    FixedSpace = 6,
    Refresh = 13
};

/// The done style is bold.
enum class BarButtonItemStyle { Plain = 0, Done = 2 };

/// A button, a space or a custom view in a navigation bar or a toolbar.
class BarButtonItem final : public Object {
public:
    using Action = std::function<void()>;

    explicit BarButtonItem(BarButtonSystemItem systemItem, Action action = {});
    BarButtonItem(std::string title, BarButtonItemStyle style, Action action = {});
    explicit BarButtonItem(const Ref<View>& customView);

    std::optional<BarButtonSystemItem> systemItem() const { return _systemItem; }
    bool isSpace() const;
    const std::string& title() const { return _title; }
    void setTitle(const std::string& title);
    BarButtonItemStyle style() const { return _style; }
    void setStyle(BarButtonItemStyle style);
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// The width of a fixed space.
    float width() const { return _width; }
    void setWidth(float width);
    const Action& action() const { return _action; }
    void setAction(Action action) { _action = std::move(action); }
    Ref<View> customView() const { return _customView; }

    /// What a bar shows for this item: its custom view, its button, or an empty view for a space.
    Ref<View> view();
    /// The width that the item asks of a bar; a flexible space asks for none.
    float fittingWidth();

private:
    void _updateView();
    void _sendAction();

    std::optional<BarButtonSystemItem> _systemItem;
    std::string _title;
    BarButtonItemStyle _style = BarButtonItemStyle::Plain;
    bool _enabled = true;
    float _width = 0;
    Action _action;
    Ref<View> _customView;
    Ref<View> _view;
};

using BarButtonItems = std::vector<Ref<BarButtonItem>>;

} // namespace toolkit
