#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "platform/toolkit/tables/TableViewDelegate.h"

#include <map>
#include <memory>

namespace toolkit {

class RefreshControl;
class TableGeometry;
struct TableUpdate;

enum class TableViewStyle { Plain = 0, Grouped = 1 };
/// `None` scrolls as little as shows the row.
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewRowAnimation { Fade = 0, None = 5, Automatic = 100 };

/// A scrolling list of rows in sections that has cells only for the rows in view. The headers of a plain table stick
/// to its top. Questions about rows that do not exist answer nothing, and orders about them are ignored.
class TableView : public ScrollView {
public:
    using CellFactory = std::function<Ref<TableViewCell>(const std::string& reuseIdentifier)>;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return _style; }
    Ref<TableViewDataSource> dataSource() const { return _dataSource.lock(); }
    void setDataSource(Weak<TableViewDataSource> dataSource);
    /// Also the delegate of the scrolling.
    Ref<TableViewDelegate> delegate() const { return _tableDelegate.lock(); }
    void setDelegate(Weak<TableViewDelegate> delegate);

    float rowHeight() const { return _rowHeight; }
    void setRowHeight(float height);
    /// In a grouped table the room above and below a section without titles; in a plain one the height of a title.
    float sectionHeaderHeight() const { return _sectionHeaderHeight; }
    void setSectionHeaderHeight(float height);
    float sectionFooterHeight() const { return _sectionFooterHeight; }
    void setSectionFooterHeight(float height);
    /// The distance of the cells from either side.
    float backgroundInset();
    Color separatorColor() const { return _separatorColor; }
    void setSeparatorColor(Color color);

    /// The views above and below all sections keep their height and take the table's width.
    Ref<View> tableHeaderView() const { return _tableHeaderView; }
    void setTableHeaderView(const Ref<View>& view);
    Ref<View> tableFooterView() const { return _tableFooterView; }
    void setTableFooterView(const Ref<View>& view);
    /// Keeps the table's header view at the top while the rows scroll under it.
    void setPinsTableHeaderView(bool pins);
    Ref<RefreshControl> refreshControl() const { return _refreshControl; }
    void setRefreshControl(const Ref<RefreshControl>& control);
    /// Lets the bottom inset follow the keyboard, and keeps the focused field above it.
    void setAvoidsKeyboard(bool avoids);

    /// Counts and measures the rows at once and clears the selection; cells are asked for when next needed.
    virtual void reloadData();
    int numberOfSections();
    int numberOfRowsInSection(int section);
    Rect rectForSection(int section);
    Rect rectForRowAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    /// Null for a row that is out of view. Inside a batch, rows are still addressed as before it.
    Ref<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForCell(const Ref<TableViewCell>& cell) const;
    std::vector<Ref<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    virtual void scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath indexPath, TableViewScrollPosition position,
                                                                bool animated);

    /// A cell that has left the view, else a new one of the registered kind, else null.
    Ref<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    void registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier);

    /// Between these two, deletions and reloads use the indexes from before the batch and insertions those after it,
    /// in whatever order they come. Every batch, even an empty one, measures the rows again and keeps the other cells.
    /// A batch that does not add up to the data source's new counts becomes a reload.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
    void insertSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation);
    void reloadSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation);

    bool allowsSelection() const { return _allowsSelection; }
    void setAllowsSelection(bool allows) { _allowsSelection = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return _selectedRow; }
    /// Tells the delegate nothing. No index path clears the selection; the position `None` does not scroll.
    void selectRowAtIndexPathAnimatedScrollPosition(std::optional<IndexPath> indexPath, bool animated,
                                                    TableViewScrollPosition position);
    void deselectRowAtIndexPathAnimated(IndexPath indexPath, bool animated);
    void clearSelectionAnimated(bool animated);

    /// The height of all content, at most that offered, and the width offered, or for a huge one the table's own.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

    void touchesBeganWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesMovedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event) override;

protected:
    void boundsDidChange(const Rect& oldBounds) override;
    void draggingWillEnd() override;

private:
    enum class Edge { Header, Footer };
    using Cells = std::map<IndexPath, Ref<TableViewCell>>;
    /// Holds null for a header or footer that is only room.
    using SectionViews = std::map<std::pair<int, Edge>, Ref<View>>;

    /// What must be done before the table is next looked at, from least to most.
    enum class Staleness { None, Heights, Data };

    struct Snapshot;

    /// Lives while the data source or the delegate is being asked, so that what they ask for in turn is put off.
    class Asking {
    public:
        explicit Asking(TableView& table) : _flag(table._isAsking), _before(std::exchange(_flag, true)) {}
        Asking(const Asking&) = delete;
        ~Asking() { _flag = _before; }

    private:
        bool& _flag;
        const bool _before;
    };

    // Measuring
    void _invalidate(Staleness staleness);
    void _refresh();
    void _forgetRows();
    std::vector<int> _askRowCounts();
    void _measure(const std::vector<int>& rowCounts);
    float _measureEdge(int section, Edge edge);
    std::string _title(int section, Edge edge);
    Ref<View> _customView(int section, Edge edge);
    Rect _frameOfRow(const TableGeometry& geometry, IndexPath indexPath) const;
    Rect _frameOfEdge(const TableGeometry& geometry, int section, Edge edge) const;
    float _pinnedTop() const;

    // Cells and section views
    void _tileIfNeeded();
    void _tile();
    void _tileCells();
    void _tileSectionViews();
    void _addCell(IndexPath indexPath);
    void _addSectionView(int section, Edge edge);
    void _place(const Ref<TableViewCell>& cell, IndexPath indexPath) const;
    void _retire(const Ref<View>& view);
    void _discard(const Ref<View>& view);
    void _adopt(const Ref<View>& view);
    void _enqueue(const Ref<TableViewCell>& cell);
    void _layOutTableViews();
    void _replace(Ref<View>& slot, const Ref<View>& view);
    bool _holdsFocus(const Ref<View>& view) const;

    // Batches
    void _change(TableViewRowAnimation animation, const std::function<void(TableUpdate&)>& change);
    void _apply(const TableUpdate& update, const std::vector<int>& rowCounts);
    void _carryOver(const TableUpdate& update, bool animated);
    /// Nothing for a view that is new and fades in.
    std::map<Ref<View>, std::optional<Rect>> _startingFrames(const Snapshot& before, const TableUpdate& update) const;
    void _animateFrom(const Snapshot& before, const TableUpdate& update);
    void _finishAnimation(int batch);

    // Selection and keyboard
    Ref<TableViewCell> _existingCell(std::optional<IndexPath> indexPath) const;
    void _endHighlight();
    void _selectByTap(IndexPath indexPath);
    void _reportAccessoryTap(const Ref<TableViewCell>& cell);
    void _followKeyboard();
    void _avoidKeyboard(Rect keyboardFrame);
    void _revealFocus();

    const TableViewStyle _style;
    Weak<TableViewDataSource> _dataSource;
    Weak<TableViewDelegate> _tableDelegate;
    float _rowHeight;
    float _sectionHeaderHeight;
    float _sectionFooterHeight;
    float _margin = 0;
    Color _separatorColor = Color::separator();
    Ref<View> _tableHeaderView;
    Ref<View> _tableFooterView;
    bool _pinsTableHeaderView = false;
    Ref<RefreshControl> _refreshControl;

    std::unique_ptr<TableGeometry> _geometry;
    Staleness _staleness = Staleness::Data;
    bool _needsTiling = true;
    bool _isAsking = false;

    Cells _cells;
    SectionViews _sectionViews;
    /// Views that have lost their place but stay in the table, and so keep the focus, in case they are given another.
    std::vector<Ref<View>> _retired;
    /// The views on their way out, each with the batch that removed it.
    std::map<Ref<View>, int> _fading;
    std::map<std::string, std::vector<Ref<TableViewCell>>> _reuseQueues;
    std::map<std::string, CellFactory> _cellFactories;

    std::unique_ptr<TableUpdate> _update;
    int _updateDepth = 0;
    int _batchCount = 0;
    int _runningAnimations = 0;

    bool _allowsSelection = true;
    std::optional<IndexPath> _selectedRow;
    Weak<Touch> _rowTouch;
    Ref<TableViewCell> _touchedCell;
    Subscription _keyboardObservation;
    /// The part of the bottom inset that is there for the keyboard.
    float _keyboardInset = 0;
};

} // namespace toolkit
