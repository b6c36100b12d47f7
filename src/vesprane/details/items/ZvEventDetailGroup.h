#pragma once

#include "vesprane/details/items/ZvEventDetailItem.h"

namespace vesprane {

/// Names a section of the event details. Only the main, editable, preview and social sections ever have rows.
enum class DetailSectionTag {
    Main = 0,
    Editable = 1,
    Accepted = 4,
    Declined = 5,
    Maybe = 6,
    NoReply = 7,
    Attachments = 8,
    Notes = 11,
    CalendarPreview = 12,
    SocialNetwork = 13,
};

/// One section of the event details: the rows of its items, one item after the other.
class ZvEventDetailGroup : public Object {
public:
    using Items = std::vector<Ref<ZvEventDetailItem>>;

    explicit ZvEventDetailGroup(DetailSectionTag tag, std::string headerTitle = {});

    DetailSectionTag tag() const { return _tag; }
    void setTag(DetailSectionTag tag) { _tag = tag; }
    const Items& items() const { return _items; }
    void setItems(Items items) { _items = std::move(items); }
    const std::string& headerTitle() const { return _headerTitle; }
    void setHeaderTitle(std::string title) { _headerTitle = std::move(title); }

    int numberOfRows() const;
    /// Null for a row that the group does not have, as is that row's cell; its height is 0.
    virtual Ref<ZvEventDetailItem> itemAtIndex(int row) const { return itemAtIndexSubitemIndex(row, nullptr); }
    /// Also tells which of the item's own rows it is.
    Ref<ZvEventDetailItem> itemAtIndexSubitemIndex(int row, int* subitemIndex) const;
    Ref<TableViewCell> cellForSubitemAtIndex(int row) const;
    float defaultCellHeightForSubitemAtIndexForWidth(int row, float width) const;
    /// Whether the row opens a page.
    bool hasSubitemForIndexPathRow(int row) const;

    std::string description() const override;

private:
    DetailSectionTag _tag;
    Items _items;
    std::string _headerTitle;
};

/// A group whose rows all belong to its first item.
class ZvEventAttendeeDetailGroup final : public ZvEventDetailGroup {
public:
    using ZvEventDetailGroup::ZvEventDetailGroup;

    Ref<ZvEventDetailItem> itemAtIndex(int) const override { return items().empty() ? nullptr : items().front(); }
};

/// The group of what is edited on the details screen itself.
class ZvEventEditableDetailGroup final : public ZvEventDetailGroup {
public:
    using ZvEventDetailGroup::ZvEventDetailGroup;
};

} // namespace vesprane
