#pragma once

#include "platform/foundation/Subscription.h"
#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace toolkit {
class Button;
}

namespace vesprane {

class ZvTextViewWithLabelTextMetrics;

/// Decides whether the header of the details has an Edit button, and hears it.
class ZvEventDetailTitleCellDelegate {
public:
    virtual bool shouldShowEditButtonInline() = 0;
    virtual void editButtonPressed() = 0;

protected:
    ~ZvEventDetailTitleCellDelegate() = default;
};

/// The header of the event details: title, location, date, time, recurrence and cancellation, one under the other.
class ZvEventDetailTitleCell : public ZvEventDetailCell {
public:
    /// A thin rounded bar that stretches to any height.
    static Ref<Image> _skinnyImageWithColor(const Color& color);

    ZvEventDetailTitleCell(const Ref<ZvEvent>& event, bool editable);

    Ref<ZvEventDetailTitleCellDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvEventDetailTitleCellDelegate> delegate) { _delegate = std::move(delegate); }

    /// An empty title reads as an untitled event.
    void setTitle(const std::string& title);
    void setDateString(const std::string& text);
    void setTimeString(const std::string& text);
    /// These three lines are left out when empty.
    void setLocation(const std::string& location);
    void setRecurrenceString(const std::string& text);
    void setStatusString(const std::string& text);
    /// The colour of the title and the location.
    void setPrimaryTextColor(const Color& color);

    void editButtonTapped();

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    static Font _titleFont();
    static Font _locationFont();

    Ref<Label> _addLine();
    bool _isCancelled() const;
    void _updateStyles();
    /// Answers the width that the button takes from the title.
    float _layOutEditButton(float width, float top);
    /// These answer the bottom of what they have placed.
    float _layOutLocation(float width, float top);
    float _layOutLinesAfter(float width, float bottom);

    Ref<Label> _titleLabel = _addLine();
    Ref<Label> _dateLabel = _addLine();
    Ref<Label> _timeLabel = _addLine();
    Ref<Label> _recurrenceLabel = _addLine();
    Ref<Label> _statusLabel = _addLine();
    Ref<ZvTextViewWithLabelTextMetrics> _locationView;
    Ref<ImageView> _locationStatusView;
    Ref<Button> _editButton;
    /// The answer of the room that the location names.
    std::optional<ParticipantStatus> _locationStatus;
    Weak<ZvEventDetailTitleCellDelegate> _delegate;
    Subscription _localeObservation;
};

} // namespace vesprane
