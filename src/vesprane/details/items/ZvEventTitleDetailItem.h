#pragma once

#include "vesprane/details/cells/ZvEventDetailTitleCell.h"
#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

/// Decides whether the header has an Edit button, and hears it.
class ZvEventTitleDetailItemDelegate {
public:
    virtual bool shouldShowEditButtonInline() = 0;
    virtual void editButtonPressed() = 0;

protected:
    ~ZvEventTitleDetailItemDelegate() = default;
};

/// The header, which every event has.
class ZvEventTitleDetailItem final : public SingleRowDetailItem, public ZvEventDetailTitleCellDelegate {
public:
    Ref<ZvEventTitleDetailItemDelegate> editDelegate() const { return _editDelegate.lock(); }
    void setEditDelegate(Weak<ZvEventTitleDetailItemDelegate> delegate) { _editDelegate = std::move(delegate); }

    bool shouldShowEditButtonInline() override;
    void editButtonPressed() override;

private:
    Ref<TableViewCell> makeCell() override;

    Weak<ZvEventTitleDetailItemDelegate> _editDelegate;
};

} // namespace vesprane
