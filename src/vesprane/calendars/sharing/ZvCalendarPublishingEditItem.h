#pragma once

#include "vesprane/calendars/items/ZvCalendarEditItem.h"
#include "vesprane/calendars/sharing/CalendarPublishingActivityViewController.h"

namespace toolkit {
class ActivityIndicator;
class Switch;
} // namespace toolkit

namespace vesprane {

/// The section that makes a calendar public, at once, and offers its link when the account has made one.
class ZvCalendarPublishingEditItem final : public ZvCalendarEditItem, public CalendarPublishingActivityDelegate {
public:
    bool published() const;
    const Ref<View>& footerView();

    void reset() override;
    bool configureWithCalendar(const Ref<ZvCalendar>& calendar) override;
    int numberOfSubitems() override { return published() && pubishURL() ? 2 : 1; }
    Ref<View> footerViewForSection() override { return footerView(); }
    float footerHeightForSection() override { return _footerView ? _footerView->frame().height : 0; }
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    void layoutForWidth(float width) override;
    void calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>& editor, int index) override;

    std::string calendarTitle() const override;
    std::optional<Url> pubishURL() const override;

private:
    Ref<Label> _addFooterLabel(std::string_view key);
    void _publishChanged(const Ref<Switch>& sender);

    Ref<View> _footerView;
    Ref<Label> _descriptionLabel;
    /// These two are there while the link is awaited.
    Ref<Label> _publishingLabel;
    Ref<ActivityIndicator> _spinner;
};

} // namespace vesprane
