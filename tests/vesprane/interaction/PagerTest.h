#pragma once

#include "support/screens/PagerHost.h"

namespace vesprane {

/// A pager that fills the screen, on Wednesday 11 March 2026 at 10:00.
class PagerTest : public ScreenTest {
protected:
    /// After the store has been filled.
    void open(const std::function<void(ZvDayViewController&)>& configure = {})
    {
        host = make<PagerHost>();
        pager = host->pager;
        if (configure)
            configure(*pager);
        device.show(pager);
        rest();
    }

    /// Lets the delayed scroll to the day's events happen too.
    void rest()
    {
        device.settle();
        device.advance(200ms);
        device.settle();
    }

    static Date march(int day, int hour = 0, int minute = 0) { return dateAt(2026, 3, day, hour, minute); }
    static DateComponents dayInMarch(int day) { return {.year = 2026, .month = 3, .day = day}; }
    Ref<ZvDayView> dayView() const { return pager->currentAllDayView()->enclosing<ZvDayView>(); }

    Ref<PagerHost> host;
    Ref<ZvDayViewController> pager;
};

} // namespace vesprane
