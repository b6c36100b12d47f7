#pragma once

#include "platform/foundation/Object.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvEventEditViewController;
class ZvEventViewController;

/// How the event details ended.
enum class EventViewAction {
    /// Nothing was left to save.
    Done = 0,
    /// An answer or another change was saved.
    Responded = 1,
    /// The event is gone, by the user's hand or by another's.
    Deleted = 2,
};

/// The host of the event details.
class ZvEventViewDelegate {
public:
    /// A screen that has a delegate does not leave by itself: the host pops or dismisses it here.
    virtual void eventViewControllerDidCompleteWithAction(const Ref<ZvEventViewController>& controller,
                                                          EventViewAction action) = 0;

protected:
    ~ZvEventViewDelegate() = default;
};

/// A host that also follows the editing, or offers to add the event to a calendar.
class ZvEventViewDelegatePrivate : public ZvEventViewDelegate {
public:
    virtual void eventViewControllerDidRequestAddToCalendar(const Ref<ZvEventViewController>&) {}
    virtual void eventViewControllerWillBeginEditingEvent(const Ref<ZvEventViewController>&) {}
    virtual void eventViewControllerDidBeginEditingEventWithEditViewController(const Ref<ZvEventEditViewController>&) {}
    virtual void eventViewControllerWillFinishEditingEventDeleted(const Ref<ZvEventViewController>&, bool /*deleted*/)
    {
    }

protected:
    ~ZvEventViewDelegatePrivate() = default;
};

} // namespace vesprane
