#pragma once

#include "platform/toolkit/tables/TableView.h"

namespace toolkit {

/// The standard header or footer of a section: a band in a plain table, quiet wrapping text in a grouped one.
class TableSectionTitleView final : public View {
public:
    /// `margin` is the distance of the section's cells from the table's edges.
    TableSectionTitleView(const std::string& title, TableViewStyle style, bool isHeader, float margin);

    static float groupedHeight(const std::string& title, bool isHeader, float cellWidth);

    void layoutSubviews() override;

private:
    const Ref<Label> _label;
    const TableViewStyle _style;
    const bool _isHeader;
    const float _margin;
};

} // namespace toolkit
