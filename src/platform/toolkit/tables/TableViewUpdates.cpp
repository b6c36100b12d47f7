// How a table applies and animates a batch of changes.

#include "platform/toolkit/tables/TableView.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/tables/TableGeometry.h"
#include "platform/toolkit/tables/TableUpdate.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr double kUpdateDuration = 0.3;

// The result refers to the caller's vector and must run before that vector goes, as it does in
// _change. The sets merge an index that is given twice.
template <class Index>
auto adding(std::set<Index> TableUpdate::*changes, const std::vector<Index>& indexes)
{
    return [changes, &indexes](TableUpdate& update) { (update.*changes).insert(indexes.begin(), indexes.end()); };
}

} // namespace

/// The table as it looked before a batch.
struct TableView::Snapshot {
    TableGeometry geometry;
    float offset = 0;
    std::map<Ref<View>, Rect> frames;
};

void TableView::beginUpdates()
{
    // Only the outermost call starts a batch; nested ones add to it.
    if (_updateDepth++ == 0)
        _update = std::make_unique<TableUpdate>();
}

void TableView::endUpdates()
{
    require(_updateDepth > 0, "endUpdates must follow beginUpdates");
    if (--_updateDepth > 0)
        return;

    const Ref<TableView> self(this);
    const auto update = std::move(_update);
    // The data source is in the middle of answering and cannot be asked again here, so the batch
    // is only noted. An empty batch makes just the heights stale, any other the data.
    if (_isAsking) {
        _invalidate(update->isEmpty() ? Staleness::Heights : Staleness::Data);
        return;
    }
    if (_staleness != Staleness::Data) {
        // The changes are applied only if they explain how the old row counts became the new ones.
        // If they do not, or if the data was stale beforehand, the old rows cannot be matched with
        // the new and everything is reloaded.
        if (const auto rowCounts = _askRowCounts(); update->addsUp(_geometry->rowCounts(), rowCounts)) {
            _apply(*update, rowCounts);
            return;
        }
    }
    reloadData();
}

// Makes a single change a batch of its own, or a part of the batch already open, in which case
// endUpdates merely lowers the depth. One animated change is enough to animate the whole batch.
void TableView::_change(TableViewRowAnimation animation, const std::function<void(TableUpdate&)>& change)
{
    beginUpdates();
    change(*_update);
    _update->animatesChanges |= animation != TableViewRowAnimation::None;
    endUpdates();
}

void TableView::insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows,
                                                       TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::insertedRows, rows));
}

void TableView::deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows,
                                                       TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::deletedRows, rows));
}

void TableView::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& rows,
                                                       TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::reloadedRows, rows));
}

void TableView::insertSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::insertedSections, sections));
}

void TableView::deleteSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::deletedSections, sections));
}

void TableView::reloadSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    _change(animation, adding(&TableUpdate::reloadedSections, sections));
}

void TableView::_apply(const TableUpdate& update, const std::vector<int>& rowCounts)
{
    // An empty batch is animated too, as it stands for changed heights.
    const bool animated = (update.animatesChanges || update.isEmpty()) && areAnimationsEnabled() && window();
    // A copy, taken before _measure replaces the geometry and possibly moves the offset.
    Snapshot before{*_geometry, contentOffset().y};
    // Until its next layout a reloaded table still shows cells that may be handed out for any row.
    for (const auto& view : subviews()) {
        if (std::ranges::find(_retired, view) == _retired.end())
            before.frames[view] = view->frame();
    }

    _carryOver(update, animated);
    _staleness = Staleness::None;
    // Counted before _tile, which otherwise would retire the cells that the animation is about to
    // carry out of view. _finishAnimation takes it back.
    _runningAnimations += animated ? 1 : 0;
    _measure(rowCounts);
    _tile();
    if (animated)
        _animateFrom(before, update);
}

void TableView::_carryOver(const TableUpdate& update, bool animated)
{
    const auto letGo = [&](const Ref<View>& view, bool fades) {
        if (view && fades)
            _fading[view] = _batchCount;
        else
            _retire(view);
    };

    // Raised before any view is let go, so that fading views carry the number of this batch.
    ++_batchCount;
    if (_selectedRow)
        _selectedRow = update.newRow(*_selectedRow);
    // The old map is emptied first, as old and new rows overlap: after an insertion at row 0, the
    // cell of row 0 moves to row 1 while the old row 1 has yet to move to 2.
    for (const auto& [indexPath, cell] : std::exchange(_cells, {})) {
        if (const auto moved = update.newRow(indexPath))
            _cells[*moved] = cell;
        else
            letGo(cell, animated);
    }
    // Any batch may change the titles, so all section views are asked for again.
    for (const auto& [place, view] : std::exchange(_sectionViews, {}))
        letGo(view, animated && !update.newSection(place.first));
}

// Finds where each view begins; nothing means that it is new and fades in. Later steps override
// earlier ones: a row's place in the old geometry serves cells made just now for rows that were
// out of view, and the frame a view really had on screen wins over it.
std::map<Ref<View>, std::optional<Rect>> TableView::_startingFrames(const Snapshot& before,
                                                                    const TableUpdate& update) const
{
    std::map<Ref<View>, std::optional<Rect>> starts;
    for (const auto& [indexPath, cell] : _cells) {
        const auto old = update.oldRow(indexPath);
        starts[cell] =
            old && before.geometry.contains(*old) ? std::optional(_frameOfRow(before.geometry, *old)) : std::nullopt;
    }
    for (const auto& [place, view] : _sectionViews) {
        const auto old = update.oldSection(place.first);
        if (view)
            starts[view] = old ? std::optional(_frameOfEdge(before.geometry, *old, place.second)) : std::nullopt;
    }
    for (const auto& [view, frame] : before.frames) {
        if (view->superview() == this)
            starts[view] = frame;
    }
    return starts;
}

void TableView::_animateFrom(const Snapshot& before, const TableUpdate& update)
{
    // Shorter content may have pulled the offset back; everything starts where it was on screen all the same.
    const float jump = contentOffset().y - before.offset;
    const auto starts = _startingFrames(before, update);
    std::map<Ref<View>, Rect> ends;
    performWithoutAnimation([&] {
        for (const auto& [view, start] : starts) {
            // The end has to be noted before the start overwrites the frame.
            ends[view] = view->frame();
            view->setFrame(start.value_or(view->frame()).offsetBy(0, jump));
            if (!start)
                view->setAlpha(0);
        }
    });

    // A cell that another replaces on the spot stays solid under it, or the ground would flash through both.
    const auto isReplaced = [&](const Ref<View>& view) {
        // A view without a start that ends in the same frame is the replacement, as when a row is
        // reloaded.
        return std::ranges::any_of(starts,
                                   [&](const auto& entry) { return !entry.second && ends[entry.first] == ends[view]; });
    };
    animate(
        {.duration = kUpdateDuration, .beginFromCurrentState = true, .allowUserInteraction = true},
        [&] {
            for (const auto& [view, start] : starts) {
                view->setFrame(ends[view]);
                if (!start) {
                    view->setAlpha(1);
                } else if (_fading.contains(view)) {
                    // Views on their way out go beneath those that stay or arrive.
                    sendSubviewToBack(view);
                    view->setAlpha(isReplaced(view) ? view->alpha() : 0);
                }
            }
        },
        weakly(this, [this, batch = _batchCount] { _finishAnimation(batch); }));
}

// Cleans up after one batch. Views that a later batch let go have another number and stay until
// its own end; views adopted in the meantime are no longer in _fading. The loop runs over a copy,
// because _adopt erases from the map.
void TableView::_finishAnimation(int batch)
{
    for (const auto& [view, fadesIn] : std::map(_fading)) {
        if (fadesIn == batch) {
            _adopt(view);
            _discard(view);
            _enqueue(as<TableViewCell>(view));
        }
    }
    --_runningAnimations;
    // Cells that were kept only because of the animation can go at the next layout.
    _needsTiling = true;
    setNeedsLayout();
}

} // namespace toolkit
