#pragma once

#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

namespace toolkit {
class Label;
class ScrollView;
} // namespace toolkit

namespace vesprane {

class ZvDayAllDayView;

/// Hears what happens in the all-day strip.
class ZvDayAllDayViewDelegate {
public:
    /// Every tap reports null; one on a box then reports its event.
    virtual void allDayViewDidSelectEvent(const Ref<ZvDayAllDayView>&, const Ref<ZvEvent>&) {}
    virtual void allDayViewDidLayoutSubviews(const Ref<ZvDayAllDayView>&) {}

protected:
    ~ZvDayAllDayViewDelegate() = default;
};

/// The strip above a day's hours that shows its all-day occurrences two to a row, and scrolls when there are many.
class ZvDayAllDayView final : public View, public ZvDayOccurrenceViewDelegate {
public:
    explicit ZvDayAllDayView(const Rect& frame = {});

    Ref<ZvDayAllDayViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayAllDayViewDelegate> delegate) { _delegate = std::move(delegate); }

    // Occurrences

    void setOccurrences(const std::vector<Ref<ZvEvent>>& occurrences);
    void removeAllOccurrenceViews();
    const std::vector<Ref<ZvDayOccurrenceView>>& occurrenceViews() const { return _occurrenceViews; }
    Ref<ZvDayOccurrenceView> occurrenceViewForEvent(const Ref<ZvEvent>& event) const;
    bool containsEvent(const Ref<ZvEvent>& event) const { return occurrenceViewForEvent(event) != nullptr; }

    const Ref<ZvEvent>& selectedEvent() const { return _selectedEvent; }
    /// Null, or an event that a box shows. It is only remembered.
    void selectEvent(const Ref<ZvEvent>& event);
    const Ref<ZvEvent>& dimmedOccurrence() const { return _dimmedOccurrence; }
    void setDimmedOccurrence(const Ref<ZvEvent>& event);
    bool allowsOccurrenceSelection() const { return _allowSelection; }
    void setAllowsOccurrenceSelection(bool allows);
    /// Kept for the owner.
    bool showsSelection() const { return _showSelection; }
    void setShowsSelection(bool shows) { _showSelection = shows; }

    // Geometry

    void setOrientation(InterfaceOrientation orientation);
    /// Where the boxes begin and where the label ends.
    void setOccurrenceInsetLabelInset(float occurrenceInset, float labelInset);
    /// With more rows than this, half of the next one shows and they scroll.
    int maxVisibleRows() const { return _maxVisibleRows; }
    void setMaxVisibleRows(int rows) { _maxVisibleRows = rows; }
    float naturalHeight() const;
    /// Negative for the natural height.
    float fixedHeight() const { return _fixedHeight; }
    void setFixedHeight(float height);
    float firstEventYOffset() const;
    float nextAvailableOccurrenceViewYOrigin() const;
    /// Lets a view scroll with the boxes without moving it, if they scroll.
    void addViewToScroller(const Ref<View>& view);

    // Look

    bool showsLabel() const { return _showsLabel; }
    void setShowsLabel(bool shows);
    bool isAllDayLabelHighlighted() const { return _allDayLabelHighlighted; }
    void setAllDayLabelHighlighted(bool highlighted);
    void setAllDayLabelColor(const Color& color);
    bool showsBorderLines() const;
    void setShowsBorderLines(bool shows);
    void setBorderColor(const Color& color);

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void dayOccurrenceViewClickedAtPoint(const Ref<ZvDayOccurrenceView>& view, Point point) override;

private:
    float _boxHeight() const;
    int _rowCount() const;
    void _applyTextSize(ZvDayOccurrenceView& box) const;
    void _updateScroller();
    void _layOutBoxes();
    void _layOutLabel();
    void _layOutDividers();
    void _reportSelection(Ref<ZvEvent> event);

    std::vector<Ref<ZvDayOccurrenceView>> _occurrenceViews;
    const Ref<Label> _allDay;
    const Ref<View> _dividerLineViewTop;
    const Ref<View> _dividerLineViewBottom;
    /// Only while the rows do not fit.
    Ref<ScrollView> _scroller;
    Weak<ZvDayAllDayViewDelegate> _delegate;
    Ref<ZvEvent> _selectedEvent;
    Ref<ZvEvent> _dimmedOccurrence;

    InterfaceOrientation _orientation = InterfaceOrientation::Unknown;
    float _occurrenceInset = 0;
    float _labelInset = 0;
    float _fixedHeight = -1;
    int _maxVisibleRows = 2;
    bool _allowSelection = true;
    bool _showSelection = false;
    bool _showsLabel = true;
    bool _allDayLabelHighlighted = false;
};

} // namespace vesprane
