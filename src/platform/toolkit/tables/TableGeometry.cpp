/*
 * Keeps heights per section and turns them into positions that can be searched. The constructor
 * makes the rows, the caller fills in heights, and `stack` must then run before `sectionsIn` or
 * `rowsIn`, which rely on tops in ascending order. A changed height takes effect on later places
 * only with another `stack`.
 */
#include "platform/toolkit/tables/TableGeometry.h"

#include <algorithm>

namespace toolkit {

namespace {

/// The run of `items` that overlaps `span`; an empty span is a point, which belongs to the item that starts there.
template <class Item, class SpanOf>
IndexRange overlapping(const std::vector<Item>& items, TableGeometry::Span span, SpanOf spanOf)
{
    // Both searches are binary and need spans in order without negative heights. With rows of 44
    // from 0, the point 44 skips row 0, whose bottom is 44, and finds row 1. A span from 44 to 88
    // also finds only row 1, since row 2 starts at 88.
    const auto first = std::partition_point(items.begin(), items.end(),
                                            [&](const Item& item) { return spanOf(item).bottom() <= span.top; });
    const auto last = std::partition_point(first, items.end(), [&](const Item& item) {
        return spanOf(item).top < span.bottom() || spanOf(item).top <= span.top;
    });
    return {static_cast<int>(first - items.begin()), static_cast<int>(last - first)};
}

} // namespace

TableGeometry::TableGeometry(const std::vector<int>& rowCounts)
{
    for (const int count : rowCounts)
        _sections.emplace_back().rows.resize(static_cast<std::size_t>(count));
}

std::vector<int> TableGeometry::rowCounts() const
{
    std::vector<int> counts;
    for (const Section& section : _sections)
        counts.push_back(static_cast<int>(section.rows.size()));
    return counts;
}

int TableGeometry::rowCount(int index) const
{
    return contains(index) ? static_cast<int>(section(index).rows.size()) : 0;
}

TableGeometry::Span TableGeometry::row(IndexPath indexPath) const
{
    // Both lookups use `at`, so a path outside the table throws; check with `contains` first.
    return section(indexPath.section).rows.at(static_cast<std::size_t>(indexPath.row));
}

void TableGeometry::stack(float top)
{
    // Summed in double precision, so that the last of many rows does not drift.
    double y = top;
    const auto place = [&y](Span& span) {
        span.top = static_cast<float>(y);
        y += span.height;
    };
    for (Section& section : _sections) {
        place(section.header);
        std::ranges::for_each(section.rows, place);
        place(section.footer);
    }
    _bottom = static_cast<float>(y);
}

IndexRange TableGeometry::sectionsIn(Span span) const
{
    return overlapping(_sections, span, [](const Section& section) { return section.span(); });
}

std::vector<IndexPath> TableGeometry::rowsIn(Span span) const
{
    std::vector<IndexPath> found;
    const IndexRange sections = sectionsIn(span);
    for (int index = sections.location; index < sections.end(); ++index) {
        const IndexRange rows = overlapping(section(index).rows, span, [](Span row) { return row; });
        for (IndexPath path{index, rows.location}; path.row < rows.end(); ++path.row) {
            // A row without height can lie in the middle of the run, so the search alone does not
            // leave it out.
            if (row(path).height > 0)
                found.push_back(path);
        }
    }
    return found;
}

} // namespace toolkit
