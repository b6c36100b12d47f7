// How a table keeps cells and section views for just what is in view.

#include "platform/toolkit/tables/TableView.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/tables/RefreshControl.h"
#include "platform/toolkit/tables/TableGeometry.h"
#include "platform/toolkit/tables/TableSectionTitleView.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>

namespace toolkit {

namespace {

TableGeometry::Span spanOf(const Rect& rect)
{
    return {rect.y, rect.height};
}

} // namespace

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    _tile();
}

void TableView::_tileIfNeeded()
{
    if (_needsTiling)
        _tile();
}

// Brings cells and section views in line with the visible bounds. It does nothing while the data
// source is being asked or a batch is open, and _needsTiling then stays as it was, so that a later
// call still finds the work to do.
void TableView::_tile()
{
    if (_isAsking || _updateDepth > 0)
        return;

    const Ref<TableView> self(this);
    _refresh();
    _needsTiling = false;
    performWithoutAnimation([this] {
        const Asking asking(*this);
        _tileCells();
        _tileSectionViews();
        _layOutTableViews();
    });
    // Views leave only now, because _addCell may have taken some of them back through _adopt,
    // which strikes them from _retired. Removing them earlier would take a reused cell out of the
    // table just to insert it again.
    for (const auto& view : std::exchange(_retired, {}))
        _discard(view);
}

void TableView::_tileCells()
{
    const auto wanted = _geometry->rowsIn(spanOf(bounds()));
    // A row that an animation is still carrying out of view keeps its cell, and so does the one being typed in.
    std::erase_if(_cells, [&](const auto& entry) {
        // The binary search relies on rowsIn giving the rows in ascending order.
        if (_runningAnimations > 0 || std::ranges::binary_search(wanted, entry.first) || _holdsFocus(entry.second))
            return false;
        _retire(entry.second);
        return true;
    });

    for (const IndexPath indexPath : wanted) {
        // The staleness is read again for each row, since the data source may ask for changes
        // while it is being asked. The remaining rows would then be those of outdated data.
        if (!_cells.contains(indexPath) && _staleness != Staleness::Data)
            _addCell(indexPath);
    }
    for (const auto& [indexPath, cell] : _cells)
        _place(cell, indexPath);
}

void TableView::_addCell(IndexPath indexPath)
{
    const auto source = dataSource();
    if (!source)
        return;
    const auto cell = source->tableViewCellForRowAtIndexPath(this, indexPath);
    require(static_cast<bool>(cell), "A table's data source must have a cell for every row");

    // The cell may come from a reuse queue or may have been kept by the source, so each trace of
    // an earlier use is removed: its place among the retired or fading views, its entry for
    // another row, and its place in the queue. Otherwise one cell could stand for two rows.
    _adopt(cell);
    std::erase_if(_cells, [&](const auto& entry) { return entry.second == cell; });
    if (const auto queue = _reuseQueues.find(cell->reuseIdentifier()); queue != _reuseQueues.end())
        std::erase(queue->second, cell);

    // Each cell lies over the one before it, so that rows which slide apart uncover those inserted between them.
    const auto entry = _cells.emplace(indexPath, cell).first;
    // The frame is set before the cell joins the table. The neighbours are then checked for their
    // superview, as a view can only be inserted next to one that is still a child of this table.
    _place(cell, indexPath);
    if (const auto next = std::next(entry); next != _cells.end() && next->second->superview() == this)
        insertSubviewBelowSubview(cell, next->second);
    else if (entry != _cells.begin() && std::prev(entry)->second->superview() == this)
        insertSubviewAboveSubview(cell, std::prev(entry)->second);
    else
        insertSubviewAtIndex(cell, 0);

    // The cell owns this action, so holding the cell strongly in it would keep the cell alive for
    // good.
    cell->_accessoryAction = weakly(this, [this, tapped = Weak(cell)] { _reportAccessoryTap(tapped.lock()); });
    if (cell->isHighlighted())
        cell->setHighlighted(false);
    // A reused cell brings the state of its former row; the table's selection decides.
    if (cell->isSelected() != (indexPath == _selectedRow))
        cell->setSelected(indexPath == _selectedRow);
    if (const auto delegate = this->delegate())
        delegate->tableViewWillDisplayCellForRowAtIndexPath(this, cell, indexPath);
}

void TableView::_place(const Ref<TableViewCell>& cell, IndexPath indexPath) const
{
    if (const Rect frame = _frameOfRow(*_geometry, indexPath); frame != cell->frame())
        cell->setFrame(frame);

    const bool isGrouped = _style == TableViewStyle::Grouped;
    const bool isLast = indexPath.row == _geometry->rowCount(indexPath.section) - 1;
    const int next = indexPath.section + 1;
    // A header with a height draws the border itself in a plain table. With a header of 22 above
    // section 1, the last row of section 0 has no bottom separator; with a header of 0 it has one.
    const bool meetsHeader =
        !isGrouped && isLast && _geometry->contains(next) && _geometry->section(next).header.height > 0;
    cell->_setSeparators({.top = isGrouped && indexPath.row == 0,
                          .bottom = !meetsHeader,
                          .bottomIsInset = !(isGrouped && isLast),
                          .color = _separatorColor});
}

void TableView::_tileSectionViews()
{
    const IndexRange wanted = _geometry->sectionsIn(spanOf(bounds()));
    std::erase_if(_sectionViews, [&](const auto& entry) {
        if (wanted.contains(entry.first.first))
            return false;
        _retire(entry.second);
        return true;
    });

    for (int section = wanted.location; section < wanted.end() && _staleness != Staleness::Data; ++section) {
        for (const Edge edge : {Edge::Header, Edge::Footer}) {
            const Rect frame = _frameOfEdge(*_geometry, section, edge);
            // The entry counts even when its view is null, so a section without a header view or
            // title is not asked about on every layout. Frames are set on each pass, for old and
            // new views alike.
            if (frame.height > 0 && !_sectionViews.contains({section, edge}))
                _addSectionView(section, edge);
            if (const auto entry = _sectionViews.find({section, edge}); entry != _sectionViews.end() && entry->second)
                entry->second->setFrame(frame);
        }
    }
}

void TableView::_addSectionView(int section, Edge edge)
{
    Ref<View> view = _customView(section, edge);
    // The title is asked for only when the delegate gives no view.
    if (const std::string title = view ? std::string() : _title(section, edge); !title.empty())
        view = make<TableSectionTitleView>(title, _style, edge == Edge::Header, _margin);

    _sectionViews[{section, edge}] = view;
    if (!view)
        return;
    _adopt(view);
    // Over the cells, but under a pinned header view and whatever a client has laid over the table.
    const auto last = _cells.empty() ? nullptr : _cells.rbegin()->second;
    if (last && last->superview() == this)
        insertSubviewAboveSubview(view, last);
    else
        insertSubviewAtIndex(view, 0);
}

void TableView::_layOutTableViews()
{
    const float width = bounds().width;
    if (_tableHeaderView) {
        const float height = _tableHeaderView->frame().height;
        // A pinned header view ends at _pinnedTop(): with that at 100 and a height of 44, it
        // starts at 56.
        _tableHeaderView->setFrame({0, _pinsTableHeaderView ? _pinnedTop() - height : 0, width, height});
    }
    if (_tableFooterView)
        _tableFooterView->setFrame({0, _geometry->bottom(), width, _tableFooterView->frame().height});
    if (_refreshControl)
        _refreshControl->_followScrolling();
}

// Leaves the view in place until the end of _tile, and offers a cell for reuse at once, so that
// the same pass can use it for a row coming into view.
void TableView::_retire(const Ref<View>& view)
{
    if (!view)
        return;
    _retired.push_back(view);
    _enqueue(as<TableViewCell>(view));
}

void TableView::_enqueue(const Ref<TableViewCell>& cell)
{
    // There is a queue only for identifiers that have been asked for, so cells that nobody reuses do not pile up.
    const auto queue = cell ? _reuseQueues.find(cell->reuseIdentifier()) : _reuseQueues.end();
    if (queue != _reuseQueues.end() && !_holdsFocus(cell))
        queue->second.push_back(cell);
}

// Takes a view back into use, or out of its fade. The running fade must go and the alpha return to
// 1, or the view would come back transparent.
void TableView::_adopt(const Ref<View>& view)
{
    std::erase(_retired, view);
    if (_fading.erase(view) > 0) {
        view->layer()->removeAnimationForKey("opacity");
        view->setAlpha(1);
    }
}

void TableView::_discard(const Ref<View>& view)
{
    // A client may have moved the view elsewhere in the meantime; it then stays there.
    if (view->superview() == this)
        view->removeFromSuperview();
}

bool TableView::_holdsFocus(const Ref<View>& view) const
{
    const auto focus = as<View>(Application::shared().firstResponder());
    return focus && focus->isDescendantOfView(view);
}

// Hands out the cell retired last, or a new one from the registered factory, or null when there is
// neither. A dequeued cell may still be a child of the table, and leaves at the end of the pass
// unless the source returns it for a row.
Ref<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    if (identifier.empty())
        return nullptr;
    // The subscript creates the queue on first asking, and from then on _enqueue keeps cells with
    // this identifier.
    if (auto& queue = _reuseQueues[identifier]; !queue.empty()) {
        const auto cell = queue.back();
        queue.pop_back();
        cell->layer()->removeAllAnimations();
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = _cellFactories.find(identifier);
    return factory == _cellFactories.end() ? nullptr : factory->second(identifier);
}

void TableView::registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier)
{
    _cellFactories[identifier] = std::move(factory);
}

Ref<TableViewCell> TableView::_existingCell(std::optional<IndexPath> indexPath) const
{
    const auto entry = indexPath ? _cells.find(*indexPath) : _cells.end();
    return entry == _cells.end() ? nullptr : entry->second;
}

// Gives null for a row without a cell, which is the case for most rows out of view. Tiling first
// makes cells for rows that have just come into view.
Ref<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath)
{
    _tileIfNeeded();
    return _existingCell(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const Ref<TableViewCell>& cell) const
{
    const auto entry = std::ranges::find(_cells, cell, &Cells::value_type::second);
    return entry == _cells.end() ? std::nullopt : std::optional(entry->first);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    _refresh();
    return _geometry->rowsIn(spanOf(bounds()));
}

std::vector<Ref<TableViewCell>> TableView::visibleCells()
{
    _tileIfNeeded();
    std::vector<Ref<TableViewCell>> cells;
    // Taken from the visible rows and not from _cells, which may also hold cells kept out of view
    // by an animation or by the focus.
    for (const IndexPath indexPath : indexPathsForVisibleRows()) {
        if (const auto cell = _existingCell(indexPath))
            cells.push_back(cell);
    }
    return cells;
}

} // namespace toolkit
