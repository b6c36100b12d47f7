// How a table answers fingers and makes room for the keyboard.

#include "platform/toolkit/tables/TableView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/tables/TableGeometry.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {

namespace {

/// The room kept above and below the caret.
constexpr float kCaretClearance = 12;

// An expired row touch locks to null and is in no set, so its events go on to the scroll view.
bool includes(const Touches& touches, const Ref<Touch>& touch)
{
    return touch && std::ranges::find(touches, touch) != touches.end();
}

} // namespace

// Claims a touch for a row by storing it in _rowTouch; what is not claimed goes to ScrollView.
// While one row touch is alive, a second finger cannot claim another row.
void TableView::touchesBeganWithEvent(const Touches& touches, const TouchEvent& event)
{
    const auto touch = touches.front();
    const auto indexPath = indexPathForRowAtPoint(touch->locationInView(this));
    const auto cell = indexPath ? cellForRowAtIndexPath(*indexPath) : nullptr;
    // A header that sticks over a row is not that row.
    if (!cell || !touch->view()->isDescendantOfView(cell) || !_allowsSelection || _rowTouch.lock()) {
        ScrollView::touchesBeganWithEvent(touches, event);
        return;
    }
    // _rowTouch has expired or was never set, but _touchedCell may still hold a highlighted cell
    // from a touch that went away without an end.
    _endHighlight();
    _rowTouch = touch;
    _touchedCell = cell;
    cell->setHighlighted(true);
}

void TableView::touchesMovedWithEvent(const Touches& touches, const TouchEvent& event)
{
    const auto touch = _rowTouch.lock();
    if (!includes(touches, touch))
        ScrollView::touchesMovedWithEvent(touches, event);
    else if (!_touchedCell->frame().contains(touch->locationInView(this)))
        _endHighlight();
}

// The row is looked up afresh, as updates may have moved the cell since the touch began. A cell
// that no longer stands for a row only loses its highlight. The lookup comes before _endHighlight,
// which empties _touchedCell.
void TableView::touchesEndedWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (!includes(touches, _rowTouch.lock())) {
        ScrollView::touchesEndedWithEvent(touches, event);
        return;
    }
    const auto indexPath = indexPathForCell(_touchedCell);
    _endHighlight();
    if (indexPath)
        _selectByTap(*indexPath);
}

void TableView::touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (includes(touches, _rowTouch.lock()))
        _endHighlight();
    else
        ScrollView::touchesCancelledWithEvent(touches, event);
}

void TableView::_endHighlight()
{
    _rowTouch = nullptr;
    if (const auto cell = std::exchange(_touchedCell, nullptr))
        cell->setHighlighted(false);
}

// Asks the delegate before anything changes: first which row to select, then whether the previous
// one may go. Tapping the selected row again skips the deselecting half but still reports a
// selection.
void TableView::_selectByTap(IndexPath tapped)
{
    // Holds the table while delegate calls run, since they may drop the last other reference to
    // it.
    const Ref<TableView> self(this);
    const auto delegate = this->delegate();
    const auto chosen = delegate ? delegate->tableViewWillSelectRowAtIndexPath(self, tapped) : tapped;
    if (!chosen)
        return;

    if (const auto previous = _selectedRow; delegate && previous && previous != chosen) {
        if (!delegate->tableViewWillDeselectRowAtIndexPath(self, *previous))
            return;
        clearSelectionAnimated(false);
        delegate->tableViewDidDeselectRowAtIndexPath(self, *previous);
    }
    selectRowAtIndexPathAnimatedScrollPosition(chosen, false, TableViewScrollPosition::None);
    // The selection can have failed, for instance when the delegate chose a row that the table
    // does not have.
    if (delegate && _selectedRow == chosen)
        delegate->tableViewDidSelectRowAtIndexPath(self, *chosen);
}

void TableView::_reportAccessoryTap(const Ref<TableViewCell>& cell)
{
    const auto indexPath = indexPathForCell(cell);
    if (const auto delegate = this->delegate(); delegate && indexPath)
        delegate->tableViewAccessoryButtonTappedForRowWithIndexPath(this, *indexPath);
}

// Nothing as the row clears the selection, and a row outside the geometry is ignored. A row that
// is already selected is still scrolled to. The delegate is not told.
void TableView::selectRowAtIndexPathAnimatedScrollPosition(std::optional<IndexPath> indexPath, bool animated,
                                                           TableViewScrollPosition position)
{
    _refresh();
    if (indexPath && !_geometry->contains(*indexPath))
        return;

    if (indexPath != _selectedRow) {
        // Must run while _selectedRow still names the old row, or the old cell would stay marked
        // as selected.
        clearSelectionAnimated(animated);
        _selectedRow = indexPath;
        if (const auto cell = _existingCell(indexPath))
            cell->setSelectedAnimated(true, animated);
    }
    if (indexPath && position != TableViewScrollPosition::None)
        scrollToRowAtIndexPathAtScrollPositionAnimated(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPathAnimated(IndexPath indexPath, bool animated)
{
    if (indexPath == _selectedRow)
        clearSelectionAnimated(animated);
}

void TableView::clearSelectionAnimated(bool animated)
{
    if (const auto cell = _existingCell(std::exchange(_selectedRow, std::nullopt)))
        cell->setSelectedAnimated(false, animated);
}

void TableView::setAvoidsKeyboard(bool avoids)
{
    // The old observer goes and its inset is taken back first, so that calling this twice neither
    // observes twice nor adds the inset twice.
    _keyboardObservation.cancel();
    _avoidKeyboard({});
    if (!avoids)
        return;
    _keyboardObservation = NotificationCenter::defaultCenter().addObserver(
        KeyboardWillChangeFrameNotification,
        weakly(this, [this](const Notification& notification) { _avoidKeyboard(keyboardEndFrame(notification)); }));
    _followKeyboard();
}

void TableView::didMoveToWindow()
{
    ScrollView::didMoveToWindow();
    _followKeyboard();
}

void TableView::_followKeyboard()
{
    if (_keyboardObservation)
        _avoidKeyboard(Application::shared().keyboardFrame());
}

void TableView::_avoidKeyboard(Rect keyboardFrame)
{
    const bool isCovered = window() && !keyboardFrame.isEmpty();
    // The keyboard's frame is in window coordinates; only the part that overlaps the table counts.
    const float covered = isCovered ? convertRectFromView(keyboardFrame, nullptr).intersection(bounds()).height : 0;
    if (covered == _keyboardInset)
        return;

    EdgeInsets inset = contentInset();
    // Swaps the table's own share of the inset and leaves the client's. With 50 set by the client,
    // a keyboard covering 216 gives 50 + 216 = 266; when it shrinks to 162, 266 - 216 + 162 = 212;
    // when it leaves, 50 again. The maximum guards against a client that has meanwhile set a
    // smaller inset.
    inset.bottom = std::max(0.f, inset.bottom - std::exchange(_keyboardInset, covered)) + covered;
    setContentInset(inset);
    if (covered > 0)
        _revealFocus();
}

void TableView::_revealFocus()
{
    const auto caret = Application::shared().textInputRect();
    // The negative inset grows the rectangle: a caret 20 high asks for 44, 12 more on either side.
    if (caret && _holdsFocus(this))
        scrollRectToVisibleAnimated(convertRectFromView(*caret, nullptr).insetBy(0, -kCaretClearance), true);
}

} // namespace toolkit
