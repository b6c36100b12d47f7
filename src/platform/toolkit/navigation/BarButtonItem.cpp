/*
 * Holds what a bar item says and does, and builds the view for it when a bar first asks. The
 * setters store their value and pass it on through _updateView(), which does nothing to a view
 * that is not there yet, so items can be set up in any order. A tap on the built button comes back
 * through _sendAction().
 */
#include "platform/toolkit/navigation/BarButtonItem.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/controls/Button.h"

namespace toolkit {

namespace {

constexpr float kFontSize = 17;

std::string titleOf(BarButtonSystemItem item)
{
    switch (item) {
    case BarButtonSystemItem::Done: return localized("DONE", "Toolkit");
    case BarButtonSystemItem::Cancel: return localized("CANCEL", "Toolkit");
    case BarButtonSystemItem::Edit: return localized("EDIT", "Toolkit");
    case BarButtonSystemItem::Add: return localized("ADD", "Toolkit");
    case BarButtonSystemItem::Refresh: return localized("REFRESH", "Toolkit");
    case BarButtonSystemItem::FlexibleSpace:
    case BarButtonSystemItem::FixedSpace: break;
    }
    return {};
}

// An item made from a title has no system item; the empty optional equals neither case, so it gets
// no symbol.
Ref<Image> symbolOf(std::optional<BarButtonSystemItem> item)
{
    if (item == BarButtonSystemItem::Add)
        return Image::named("bar-add");
    return item == BarButtonSystemItem::Refresh ? Image::named("bar-refresh") : nullptr;
}

} // namespace

BarButtonItem::BarButtonItem(BarButtonSystemItem systemItem, Action action)
    : _systemItem(systemItem),
      _title(titleOf(systemItem)),
      _style(systemItem == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain),
      _action(std::move(action))
{
}

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : _title(std::move(title)), _style(style), _action(std::move(action))
{
}

// Filling _view as well keeps view() from building a button.
BarButtonItem::BarButtonItem(const Ref<View>& customView) : _customView(customView), _view(customView) {}

bool BarButtonItem::isSpace() const
{
    return _systemItem == BarButtonSystemItem::FlexibleSpace || _systemItem == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setTitle(const std::string& title)
{
    _title = title;
    _updateView();
}

void BarButtonItem::setStyle(BarButtonItemStyle style)
{
    _style = style;
    _updateView();
}

void BarButtonItem::setEnabled(bool enabled)
{
    _enabled = enabled;
    _updateView();
}

void BarButtonItem::setWidth(float width)
{
    _width = width;
    _updateView();
}

// Built once and then kept, so a bar can tell by the view's superview whether the item is already
// in it.
Ref<View> BarButtonItem::view()
{
    if (_view)
        return _view;

    if (isSpace()) {
        _view = make<View>();
        _view->setUserInteractionEnabled(false);
    } else {
        const auto button = make<Button>();
        button->addTargetActionForControlEvents(this, &BarButtonItem::_sendAction, ControlEvent::TouchUpInside);
        _view = button;
        // Needs _view to be set, as the title, font and enabled state are applied to that.
        _updateView();
    }
    return _view;
}

// A custom view answers with its present frame, so it must have its size before it is placed. A
// space answers the set width, 0 by default.
float BarButtonItem::fittingWidth()
{
    if (isSpace())
        return _width;
    return _customView ? _customView->frame().width : view()->sizeThatFits({kUnlimited, kUnlimited}).width;
}

void BarButtonItem::_updateView()
{
    // A custom view is left as it is, even if it happens to be a Button.
    if (const auto button = _customView ? nullptr : as<Button>(_view)) {
        const auto symbol = symbolOf(_systemItem);
        button->setImageForState(symbol, ControlState::Normal);
        // A symbol takes the place of the title, which then serves as the accessibility label.
        button->setTitleForState(symbol ? "" : _title, ControlState::Normal);
        button->setAccessibilityLabel(symbol ? _title : "");
        button->titleLabel()->setFont(_style == BarButtonItemStyle::Done ? Font::boldSystem(kFontSize)
                                                                         : Font::system(kFontSize));
        button->setEnabled(_enabled);
    }
    // A new title or width can shift the neighbours too, so the whole bar is laid out again.
    if (const auto bar = _view ? _view->superview() : nullptr)
        bar->setNeedsLayout();
}

void BarButtonItem::_sendAction()
{
    // A copy, since the action may replace itself.
    if (const Action action = _action)
        action();
}

} // namespace toolkit
