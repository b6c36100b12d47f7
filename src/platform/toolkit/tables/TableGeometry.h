#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/toolkit/Prelude.h"

#include <optional>
#include <vector>

namespace toolkit {

/// Where a table's headers, rows and footers lie from top to bottom. Finding what is in view takes logarithmic time.
class TableGeometry {
public:
    struct Span {
        float top = 0;
        float height = 0;

        float bottom() const { return top + height; }
    };

    struct Section {
        Span header;
        std::vector<Span> rows;
        Span footer;

        Span span() const { return {header.top, footer.bottom() - header.top}; }
    };

    TableGeometry() = default;
    /// Sections of so many rows, all still without height.
    explicit TableGeometry(const std::vector<int>& rowCounts);

    std::vector<int> rowCounts() const;
    int sectionCount() const { return static_cast<int>(_sections.size()); }
    /// Zero for a section that does not exist.
    int rowCount(int section) const;
    bool contains(int section) const { return section >= 0 && section < sectionCount(); }
    bool contains(IndexPath indexPath) const
    {
        return indexPath.row >= 0 && indexPath.row < rowCount(indexPath.section);
    }

    Section& section(int index) { return _sections.at(static_cast<std::size_t>(index)); }
    const Section& section(int index) const { return _sections.at(static_cast<std::size_t>(index)); }
    Span row(IndexPath indexPath) const;

    /// Gives everything its top from the heights, starting at `top`.
    void stack(float top);
    float bottom() const { return _bottom; }

    IndexRange sectionsIn(Span span) const;
    /// In order, without the rows that have no height.
    std::vector<IndexPath> rowsIn(Span span) const;

private:
    std::vector<Section> _sections;
    float _bottom = 0;
};

} // namespace toolkit
