#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/services/sharing/ActivityViewController.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Says which calendar a share sheet is about.
class CalendarPublishingActivityDelegate {
public:
    virtual std::string calendarTitle() const = 0;
    virtual std::optional<Url> pubishURL() const = 0;

protected:
    ~CalendarPublishingActivityDelegate() = default;
};

/// The share sheet for the link of a public calendar, which is sent to people and never posted.
class CalendarPublishingActivityViewController final : public ActivityViewController {
public:
    using ActivityViewController::ActivityViewController;

    Ref<CalendarPublishingActivityDelegate> activityDelegate() const { return _activityDelegate.lock(); }
    void setActivityDelegate(Weak<CalendarPublishingActivityDelegate> delegate)
    {
        _activityDelegate = std::move(delegate);
    }

private:
    bool _shouldShowSystemActivity(ActivityType type) const override;
    void _prepareActivity(Activity& activity) const override;

    Weak<CalendarPublishingActivityDelegate> _activityDelegate;
};

} // namespace vesprane
