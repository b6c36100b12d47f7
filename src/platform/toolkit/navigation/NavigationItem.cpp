/*
 * Stores what a bar displays for one screen and reports changes through _didChange to a single
 * handler, together with whether to animate. The single-button accessors are a view on the item
 * lists: setting one replaces the list, reading one searches it.
 */
#include "platform/toolkit/navigation/NavigationItem.h"

#include <algorithm>

namespace toolkit {

namespace {

// Lists start at the edge of the bar, so the first item that is not a space is the outermost.
Ref<BarButtonItem> outermostButton(const BarButtonItems& items)
{
    const auto found = std::ranges::find_if(items, [](const auto& item) { return !item->isSpace(); });
    return found == items.end() ? nullptr : *found;
}

// Turns the list holding one null, as the single-button setters may pass it, into an empty one.
// outermostButton relies on this, as it dereferences each item it visits.
BarButtonItems withoutNulls(BarButtonItems items)
{
    std::erase(items, nullptr);
    return items;
}

} // namespace

void NavigationItem::setTitle(const std::string& title)
{
    _title = title;
    _didChange();
}

void NavigationItem::setPrompt(const std::string& prompt)
{
    _prompt = prompt;
    _didChange();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    _hidesBackButton = hides;
    _didChange();
}

void NavigationItem::setLeftBarButtonItems(BarButtonItems items, bool animated)
{
    _leftItems = withoutNulls(std::move(items));
    _didChange(animated);
}

void NavigationItem::setRightBarButtonItems(BarButtonItems items, bool animated)
{
    _rightItems = withoutNulls(std::move(items));
    _didChange(animated);
}

Ref<BarButtonItem> NavigationItem::leftBarButtonItem() const
{
    return outermostButton(_leftItems);
}

void NavigationItem::setLeftBarButtonItemAnimated(const Ref<BarButtonItem>& item, bool animated)
{
    setLeftBarButtonItems({item}, animated);
}

Ref<BarButtonItem> NavigationItem::rightBarButtonItem() const
{
    return outermostButton(_rightItems);
}

void NavigationItem::setRightBarButtonItemAnimated(const Ref<BarButtonItem>& item, bool animated)
{
    setRightBarButtonItems({item}, animated);
}

// An item that no bar is listening to has no handler, and the change is simply stored.
void NavigationItem::_didChange(bool animated) const
{
    if (_changeHandler)
        _changeHandler(animated);
}

} // namespace toolkit
