/*
 * Specialises the general calendar item editor for events, overriding its hooks for rows, titles,
 * saving, reverting and the view life cycle. Callers hand it an event and the display options, and
 * it keeps its own references to the date and alarm rows. A transition flag decides whether the
 * form may rotate.
 */
#pragma once

#include "vesprane/editor/ZvCalendarItemEditor.h"

namespace vesprane {

class ZvCalendarItemAlarmEditItem;
class ZvEventDateEditItem;

/// The form for an event.
class ZvEventEditor final : public ZvCalendarItemEditor {
public:
    Ref<ZvEvent> event() const;
    void setEvent(const Ref<ZvEvent>& event);

    /// Set before the view loads.
    bool showAttachments() const { return _showAttachments; }
    void setShowAttachments(bool shows) { _showAttachments = shows; }
    const std::optional<Color>& backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color);
    void setShowsTimeZone(bool shows) override;

    void prepareEditItems() override;
    void refreshStartAndEndDates() override;
    EntityType entityType() const override { return EntityType::Event; }
    std::string preferredTitle() const override;
    std::string defaultTitleForCalendarItem() const override;
    std::string defaultAlertTitle() const override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Whatever sets _isTransitioning must also clear it, or the form stays locked in its
    // orientation.
    bool shouldAutorotate() override { return !_isTransitioning; }

private:
    Items _editItems() override;
    // An empty optional means the save met no error; nodiscard has the compiler warn a caller that
    // drops the result.
    [[nodiscard]] std::optional<Error> saveCalendarItemWithSpanError(Span span) override;
    std::vector<std::string> notificationNamesForLocaleChange() const override;
    void _revertEvent() override;
    bool _canDetachSingleOccurrence() const override;
    std::string _nameForDeleteButton() const override;
    Ref<View> _viewForSheet() override;

    void _applyBackgroundColor();
    void _endTransition();

    Ref<ZvEventDateEditItem> _dateItem;
    Ref<ZvCalendarItemAlarmEditItem> _alarmItem;
    bool _isTransitioning = false;
    bool _showAttachments = false;
    std::optional<Color> _backgroundColor;
};

} // namespace vesprane
