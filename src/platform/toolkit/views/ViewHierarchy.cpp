/*
 * Builds and changes the view tree, and tells views, their controllers and the focus about it.
 * Insertion, reordering and removal of subviews go through `_moveToSuperview`, which sends the
 * "will" calls, relinks the view, passes the window pointer down and then sends the "did" calls.
 * Ornaments take a separate path: they have a parent and a window but are not among the subviews.
 */
#include "platform/toolkit/views/View.h"

#include "platform/toolkit/input/private/Focus.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>
#include <limits>

namespace toolkit {
namespace {

// Larger than any real index; `_moveToSuperview` cuts it to the number of siblings.
constexpr std::size_t kFront = std::numeric_limits<std::size_t>::max();

} // namespace

Ref<Window> View::window() const
{
    return _window;
}

void View::addSubview(const Ref<View>& view)
{
    insertSubviewAtIndex(view, kFront);
}

void View::insertSubviewAtIndex(const Ref<View>& view, std::size_t index)
{
    if (!view)
        return;
    // A view counts as inside itself, so this also rejects adding a view to itself. A cycle would
    // make the walks up the parents endless.
    require(!_isInside(view.get()), "A view cannot be put inside itself");
    view->_moveToSuperview(this, index);
}

void View::insertSubviewAboveSubview(const Ref<View>& view, const Ref<View>& sibling)
{
    insertSubviewAtIndex(view, _indexAmongOthers(sibling, view) + 1);
}

void View::insertSubviewBelowSubview(const Ref<View>& view, const Ref<View>& sibling)
{
    // A null or unknown sibling gives the count of the others, which puts the view in front.
    // `Window::addOverlay` relies on this.
    insertSubviewAtIndex(view, _indexAmongOthers(sibling, view));
}

void View::bringSubviewToFront(const Ref<View>& view)
{
    if (view && view->_superview == this)
        insertSubviewAtIndex(view, kFront);
}

void View::sendSubviewToBack(const Ref<View>& view)
{
    if (view && view->_superview == this)
        insertSubviewAtIndex(view, 0);
}

void View::removeFromSuperview()
{
    if (_superview)
        _moveToSuperview(nullptr, 0);
}

void View::addOrnament(const Ref<View>& view)
{
    require(!view->_superview, "An ornament cannot have another parent");
    // The parent link is set without an entry in `_subviews`, so searches by tag and the layout
    // pass do not reach an ornament.
    view->_superview = this;
    view->_setWindow(_window);
    _ornaments.push_back(view);
    _setNeedsFrame();
}

bool View::isDescendantOfView(const Ref<View>& view) const
{
    return _isInside(view.get());
}

bool View::_isInside(const View* ancestor) const
{
    for (const View* view = this; view; view = view->_superview) {
        if (view == ancestor)
            return true;
    }
    return false;
}

Ref<View> View::viewWithTag(int tag)
{
    if (_tag == tag)
        return this;
    for (const auto& subview : _subviews) {
        if (auto match = subview->viewWithTag(tag))
            return match;
    }
    return nullptr;
}

// Counts as if `moving` had already been taken out, since it is unlinked before insertion. To put
// A above C in A, B, C, C has index 1 among the others, and inserting at 2 gives B, C, A.
std::size_t View::_indexAmongOthers(const Ref<View>& sibling, const Ref<View>& moving) const
{
    std::size_t index = 0;
    for (const auto& subview : _subviews) {
        if (subview == sibling)
            break;
        if (subview != moving)
            ++index;
    }
    return index;
}

void View::_moveToSuperview(View* parent, std::size_t index)
{
    // `_unlink` may remove the last reference that the old parent held.
    const Ref<View> self(this);
    const Ref<View> keptParent(parent);
    const auto link = [&] {
        _unlink();
        _superview = parent;
        if (!parent)
            return;
        auto& siblings = parent->_subviews;
        // The index is limited after the unlinking, when the list may be one shorter.
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), self);
    };
    // A new place among the same siblings sends no callbacks and asks for no layout.
    if (parent == _superview) {
        link();
        _setNeedsFrame();
        return;
    }

    const Ref<Window> newWindow = parent ? parent->_window : nullptr;
    // The focus hears of this while the view is still linked to its window.
    if (_window && !newWindow)
        Focus::shared().viewWillLeaveWindow(self);
    willMoveToSuperview(keptParent);
    const bool changesWindow = newWindow != _window;
    if (changesWindow)
        _announceWillMoveToWindow(newWindow);

    const Color oldTint = tintColor();
    const Ref<View> oldParent(_superview);
    // Asked for while the old parent is still linked; `_markPathForLayout` asks again from the new
    // place.
    _setNeedsFrame();
    link();
    _setWindow(parent ? parent->_window : nullptr);
    // Layout requested while the view was elsewhere left no marks on its new ancestors.
    _markPathForLayout();
    for (const auto& changed : {oldParent, keptParent}) {
        if (changed)
            changed->_subviewsDidChange();
    }

    if (tintColor() != oldTint)
        _announceTintColor();
    if (changesWindow)
        _announceDidMoveToWindow();
    didMoveToSuperview();
    // Reads the current window, as the callbacks before may have moved the view again.
    if (changesWindow && _window)
        Focus::shared().viewDidEnterWindow(self);
}

void View::_unlink()
{
    // Leaves `_superview` as it is; the caller sets it next.
    if (_superview)
        std::erase_if(_superview->_subviews, [this](const auto& sibling) { return sibling.get() == this; });
}

void View::_subviewsDidChange()
{
    // Layout that adds or removes subviews would otherwise request itself on every pass.
    if (!_layingOut)
        setNeedsLayout();
}

void View::_setWindow(Window* window)
{
    // An unchanged window ends the descent, which relies on a subtree sharing the window of its
    // top view.
    if (std::exchange(_window, window) == window)
        return;
    for (const auto* children : {&_subviews, &_ornaments}) {
        for (const auto& child : *children)
            child->_setWindow(window);
    }
}

// Goes from parent to children, while `_announceDidMoveToWindow` goes from children to parent. The
// window is null when the view leaves one.
void View::_announceWillMoveToWindow(const Ref<Window>& window)
{
    willMoveToWindow(window);
    if (const auto controller = owner())
        controller->viewWillMoveToWindow(window);
    for (const auto& subview : subviews())
        subview->_announceWillMoveToWindow(window);
}

void View::_announceDidMoveToWindow()
{
    for (const auto& subview : subviews())
        subview->_announceDidMoveToWindow();
    didMoveToWindow();
    if (const auto controller = owner())
        controller->viewDidMoveToWindow(window());
}

} // namespace toolkit
