/*
 * Asks the data source for counts and the delegate for heights, and answers questions about places
 * from the resulting geometry. Setters only mark what is stale through `_invalidate`; the next
 * query or reload calls `_refresh`, which asks for counts, drops outdated cells and measures
 * again. While the table is asking or a batch is open, `_refresh` does nothing and queries answer
 * from the geometry at hand. Positions are stored without scrolling; only `_frameOfEdge` moves a
 * plain header to where it sticks.
 */
#include "platform/toolkit/tables/TableView.h"

#include "platform/toolkit/tables/RefreshControl.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "platform/toolkit/tables/TableGeometry.h"
#include "platform/toolkit/tables/TableSectionTitleView.h"
#include "platform/toolkit/tables/TableUpdate.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kPlainTitleHeight = 23;
constexpr float kGroupedHeaderHeight = 18;
constexpr float kGroupedFooterHeight = 17;
/// An offer of more than this is no limit but a way to ask for the natural size.
constexpr float kLargestRealWidth = 100000;

} // namespace

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      _style(style),
      _rowHeight(kStandardRowHeight),
      _sectionHeaderHeight(style == TableViewStyle::Grouped ? kGroupedHeaderHeight : kPlainTitleHeight),
      _sectionFooterHeight(style == TableViewStyle::Grouped ? kGroupedFooterHeight : kPlainTitleHeight),
      _geometry(std::make_unique<TableGeometry>())
{
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::groupedBackground() : Color::white());
    setAlwaysBounceVertical(true);
}

// Defined where `TableGeometry` is a complete type, which its `unique_ptr` needs for deletion.
TableView::~TableView() = default;

void TableView::setDataSource(Weak<TableViewDataSource> dataSource)
{
    _dataSource = std::move(dataSource);
    _invalidate(Staleness::Data);
}

void TableView::setDelegate(Weak<TableViewDelegate> delegate)
{
    // The base class keeps its own reference for scrolling, so both have to be set. The delegate
    // also decides heights, which makes them stale.
    ScrollView::setDelegate(delegate);
    _tableDelegate = std::move(delegate);
    _invalidate(Staleness::Heights);
}

void TableView::setRowHeight(float height)
{
    _rowHeight = height;
    _invalidate(Staleness::Heights);
}

void TableView::setSectionHeaderHeight(float height)
{
    _sectionHeaderHeight = height;
    _invalidate(Staleness::Heights);
}

void TableView::setSectionFooterHeight(float height)
{
    _sectionFooterHeight = height;
    _invalidate(Staleness::Heights);
}

float TableView::backgroundInset()
{
    const auto delegate = this->delegate();
    return delegate && _style == TableViewStyle::Grouped ? std::max(0.f, delegate->marginForTableView(this)) : 0;
}

void TableView::setSeparatorColor(Color color)
{
    _separatorColor = std::move(color);
    setNeedsLayout();
}

void TableView::setTableHeaderView(const Ref<View>& view)
{
    _replace(_tableHeaderView, view);
}

void TableView::setTableFooterView(const Ref<View>& view)
{
    _replace(_tableFooterView, view);
}

void TableView::_replace(Ref<View>& slot, const Ref<View>& view)
{
    // Setting the same view again skips the swap but still measures, so a header or footer whose
    // height has changed can be set once more to make room for it.
    if (slot != view) {
        // The old view may have been moved to another parent in the meantime and must then be left
        // there.
        if (slot && slot->superview() == this)
            slot->removeFromSuperview();
        slot = view;
        addSubview(view);
    }
    if (view)
        view->setAutoresizingMask(Autoresizing::None);
    _invalidate(Staleness::Heights);
    _layOutTableViews();
}

void TableView::setPinsTableHeaderView(bool pins)
{
    _pinsTableHeaderView = pins;
    setNeedsLayout();
}

void TableView::setRefreshControl(const Ref<RefreshControl>& control)
{
    if (control == _refreshControl)
        return;
    if (_refreshControl) {
        _refreshControl->endRefreshing();
        _refreshControl->removeFromSuperview();
    }
    _refreshControl = control;
    addSubview(control);
}

void TableView::reloadData()
{
    _invalidate(Staleness::Data);
    _refresh();
}

void TableView::_invalidate(Staleness staleness)
{
    // The stronger demand wins: a change of heights must not cancel a data reload that is still
    // due.
    _staleness = std::max(_staleness, staleness);
    _needsTiling = true;
    setNeedsLayout();
}

void TableView::_refresh()
{
    if (_staleness == Staleness::None || _isAsking || _updateDepth > 0)
        return;

    // The mark is cleared before asking, so that an invalidation made by a callback stays for the
    // next refresh.
    const bool wantsData = std::exchange(_staleness, Staleness::None) == Staleness::Data;
    const std::vector<int> rowCounts = _askRowCounts();
    // Even when only heights are stale, the counts are asked for again. If they differ, cells and
    // selection refer to paths that may no longer hold and are dropped before measuring.
    if (wantsData || rowCounts != _geometry->rowCounts())
        _forgetRows();
    _measure(rowCounts);
}

void TableView::_forgetRows()
{
    _endHighlight();
    _selectedRow.reset();
    // The map is emptied before its cells are retired, so nothing that runs meanwhile can disturb
    // this loop or find them there.
    for (const auto& [indexPath, cell] : std::exchange(_cells, {}))
        _retire(cell);
    for (const auto& [place, view] : std::exchange(_sectionViews, {}))
        _retire(view);
}

std::vector<int> TableView::_askRowCounts()
{
    std::vector<int> counts;
    if (const auto source = dataSource()) {
        const Asking asking(*this);
        const int sections = source->numberOfSectionsInTableView(this);
        // Without a data source the list stays empty, and a negative row count is taken as 0.
        for (int section = 0; section < sections; ++section)
            counts.push_back(std::max(0, source->tableViewNumberOfRowsInSection(this, section)));
    }
    return counts;
}

void TableView::_measure(const std::vector<int>& rowCounts)
{
    // The delegate may release the table while it is being asked.
    const Ref<TableView> self(this);
    const auto delegate = this->delegate();
    {
        // The counts come first, since a delegate may ask for them to decide on a height.
        const Asking asking(*this);
        *_geometry = TableGeometry(rowCounts);
        // Has to come before the edges, as the width of grouped titles depends on it.
        _margin = backgroundInset();
        for (int index = 0; index < _geometry->sectionCount(); ++index) {
            TableGeometry::Section& section = _geometry->section(index);
            section.header.height = _measureEdge(index, Edge::Header);
            IndexPath path{index, 0};
            for (TableGeometry::Span& row : section.rows) {
                const auto height = delegate ? delegate->tableViewHeightForRowAtIndexPath(self, path) : std::nullopt;
                // No answer or a negative one means the standard height. Zero is a real answer and
                // hides the row.
                row.height = height && *height >= 0 ? *height : _rowHeight;
                ++path.row;
            }
            section.footer.height = _measureEdge(index, Edge::Footer);
        }
        _geometry->stack(_tableHeaderView ? _tableHeaderView->frame().height : 0);
    }
    _needsTiling = true;
    setNeedsLayout();
    // With a header view of 50, a title of 23 and two rows of 44, the geometry ends at 161; a
    // footer view of 40 makes the content 201 high.
    setContentSize({bounds().width, _geometry->bottom() + (_tableFooterView ? _tableFooterView->frame().height : 0)});
}

float TableView::_measureEdge(int section, Edge edge)
{
    const bool isHeader = edge == Edge::Header;
    const bool isGrouped = _style == TableViewStyle::Grouped;
    if (const auto delegate = this->delegate()) {
        if (isHeader && !delegate->tableViewWantsHeaderForSection(this, section))
            return 0;
        const float height = isHeader ? delegate->tableViewHeightForHeaderInSection(this, section)
                                      : delegate->tableViewHeightForFooterInSection(this, section);
        // Zero removes the edge in a plain table, but in a grouped one it falls through to the
        // standard height, as negative values do in both.
        if (height > 0 || (height == 0 && !isGrouped))
            return height;
    }

    const float standard = isHeader ? _sectionHeaderHeight : _sectionFooterHeight;
    const auto view = _customView(section, edge);
    // A custom view takes precedence, and the title is then not asked for.
    const std::string title = view ? std::string() : _title(section, edge);
    if (!isGrouped)
        return view || !title.empty() ? standard : 0;

    // The first section has no footer above it to make up the gap.
    const float lead = isHeader && section == 0 && !_tableHeaderView ? _sectionFooterHeight : 0;
    // With the default heights the first grouped header without a title gets 17 + 18 = 35, or the
    // height of its custom view if that is larger.
    if (title.empty())
        return std::max(lead + standard, view ? view->frame().height : 0);
    return lead + TableSectionTitleView::groupedHeight(title, isHeader, bounds().width - 2 * _margin);
}

std::string TableView::_title(int section, Edge edge)
{
    const auto source = dataSource();
    if (!source)
        return {};
    return edge == Edge::Header ? source->tableViewTitleForHeaderInSection(this, section)
                                : source->tableViewTitleForFooterInSection(this, section);
}

Ref<View> TableView::_customView(int section, Edge edge)
{
    const auto delegate = this->delegate();
    if (!delegate)
        return nullptr;
    return edge == Edge::Header ? delegate->tableViewViewForHeaderInSection(this, section)
                                : delegate->tableViewViewForFooterInSection(this, section);
}

Rect TableView::_frameOfRow(const TableGeometry& geometry, IndexPath indexPath) const
{
    const TableGeometry::Span row = geometry.row(indexPath);
    return Rect(0, row.top, bounds().width, row.height).insetBy(_margin, 0);
}

Rect TableView::_frameOfEdge(const TableGeometry& geometry, int index, Edge edge) const
{
    const TableGeometry::Section& section = geometry.section(index);
    TableGeometry::Span span = edge == Edge::Header ? section.header : section.footer;
    // A plain header sticks to the pinned line but stays inside its section. For a header of 23 at
    // 100 in a section that ends at 300, a line at 50 leaves it at 100, one at 150 moves it there,
    // and one at 290 stops it at 277.
    if (edge == Edge::Header && _style == TableViewStyle::Plain)
        span.top = std::max(span.top, std::min(_pinnedTop(), section.footer.bottom() - span.height));
    return {0, span.top, bounds().width, span.height};
}

float TableView::_pinnedTop() const
{
    // The spinner's room is part of the top inset but must not push headers down. At an offset of
    // 200, an inset of 124 with 60 for the spinner gives 264.
    const float refreshRoom = _refreshControl ? _refreshControl->_roomTaken() : 0;
    const float headerRoom = _pinsTableHeaderView && _tableHeaderView ? _tableHeaderView->frame().height : 0;
    return contentOffset().y + contentInset().top - refreshRoom + headerRoom;
}

int TableView::numberOfSections()
{
    _refresh();
    return _geometry->sectionCount();
}

int TableView::numberOfRowsInSection(int section)
{
    _refresh();
    return _geometry->rowCount(section);
}

Rect TableView::rectForSection(int section)
{
    _refresh();
    if (!_geometry->contains(section))
        return {};
    const TableGeometry::Span span = _geometry->section(section).span();
    return {0, span.top, bounds().width, span.height};
}

Rect TableView::rectForRowAtIndexPath(IndexPath indexPath)
{
    _refresh();
    return _geometry->contains(indexPath) ? _frameOfRow(*_geometry, indexPath) : Rect();
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point)
{
    _refresh();
    const auto rows = _geometry->rowsIn({point.y, 0});
    // The search looks at the height only; the frame also rules out points in the side margins.
    if (rows.empty() || !_frameOfRow(*_geometry, rows.front()).contains(point))
        return std::nullopt;
    return rows.front();
}

void TableView::scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath indexPath, TableViewScrollPosition position,
                                                               bool animated)
{
    _refresh();
    if (!_geometry->contains(indexPath))
        return;

    // What a row has to clear at the top: its own header when it is the first, or the one that sticks there.
    Rect row = _frameOfRow(*_geometry, indexPath);
    const bool isUnderHeader = indexPath.row == 0 || _style == TableViewStyle::Plain;
    const float header = isUnderHeader ? _geometry->section(indexPath.section).header.height : 0;
    // `top` and `bottom` are the offsets that bring the row to either end of the view. For a row
    // from 500 to 544 under a header of 23, with a top inset of 64 and a view height of 480, they
    // are 413 and 64.
    const float top = row.y - header - (_pinnedTop() - contentOffset().y);
    const float bottom = row.maxY() + contentInset().bottom - bounds().height;

    float y = contentOffset().y;
    switch (position) {
    // Moves only as far as needed: with those offsets, 0 becomes 64, 200 stays and 600 becomes
    // 413. Taking `top` last lets the start of a row win when it is too tall to fit.
    case TableViewScrollPosition::None: y = std::min(std::max(y, bottom), top); break;
    case TableViewScrollPosition::Top: y = top; break;
    // The mean of the two alignments, without regard to the header: (500 - 64 + 64) / 2 = 250.
    case TableViewScrollPosition::Middle: y = (row.y - contentInset().top + bottom) / 2; break;
    case TableViewScrollPosition::Bottom: y = bottom; break;
    }
    setContentOffsetAnimated(clampedContentOffset({contentOffset().x, y}), animated);
}

Size TableView::sizeThatFits(Size size) const
{
    // Measuring is only put off; doing it now changes nothing that a caller could tell.
    const_cast<TableView*>(this)->_refresh();
    // Rows have no natural width, so an unlimited offer gets the current one.
    return {size.width < kLargestRealWidth ? size.width : bounds().width, std::min(size.height, contentSize().height)};
}

void TableView::boundsDidChange(const Rect& oldBounds)
{
    // Scrolling moves the bounds too, so each change calls for new tiles. Heights depend only on
    // the width, through wrapped titles, and are not measured again for a mere scroll.
    _needsTiling = true;
    if (oldBounds.width != bounds().width)
        _invalidate(Staleness::Heights);
    ScrollView::boundsDidChange(oldBounds);
    if (oldBounds.size() != bounds().size())
        _followKeyboard();
}

void TableView::draggingWillEnd()
{
    if (_refreshControl)
        _refreshControl->_fingerDidLift();
}

} // namespace toolkit
