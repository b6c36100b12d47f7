#pragma once

#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class WeekViewAllDayContents;

/// Hears taps between the all-day boxes of a week.
class WeekViewAllDayContentsDelegate {
public:
    virtual void emptySpaceClickForCalendarWeekDayEventContentAtPoint(const Ref<WeekViewAllDayContents>& contents,
                                                                      Point point) = 0;

protected:
    ~WeekViewAllDayContentsDelegate() = default;
};

/// The ground of the all-day boxes in a host's week view.
class WeekViewAllDayContents : public View {
public:
    using View::View;

    Ref<WeekViewAllDayContentsDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<WeekViewAllDayContentsDelegate> delegate) { _delegate = std::move(delegate); }

    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;

private:
    Weak<WeekViewAllDayContentsDelegate> _delegate;
};

} // namespace vesprane
