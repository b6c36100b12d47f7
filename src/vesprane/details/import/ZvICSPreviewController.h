#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/toolkit/navigation/BarButtonItem.h"
#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/details/ZvEventViewDelegate.h"
#include "vesprane/details/import/ZvICSPreviewListController.h"

namespace vesprane {

class ZvICSPreviewController;

/// The domain of the errors that say why a calendar file gives no preview; a file that cannot be read gives the error
/// of `kFileErrorDomain` instead.
inline constexpr const char* ZvICSPreviewErrorDomain = "ZvICSPreviewErrorDomain";
enum class ZvICSPreviewErrorCode {
    /// A calendar file, but without an event.
    NoEvents = 1,
    /// The bytes hold no calendar at all.
    NotACalendarFile = 2,
};

/// Follows the imports from a calendar file. Without one, a failed import shows its reason in an alert.
class ZvICSPreviewControllerDelegate {
public:
    /// The start is told for a single event only.
    virtual void icsPreviewControllerImportDidStart(const Ref<ZvICSPreviewController>&) {}
    virtual void icsPreviewControllerImportDidFail(const Ref<ZvICSPreviewController>&) {}
    /// The store refused an import of one event or of all, for the reason that the error gives its user. It comes in
    /// place of the other answers, and tells `icsPreviewControllerImportDidFail` unless it is answered itself.
    virtual void icsPreviewControllerImportDidFailWithError(const Ref<ZvICSPreviewController>& controller, const Error&)
    {
        icsPreviewControllerImportDidFail(controller);
    }
    /// With the events as the user's store now has them. After importing all it comes on a later turn of the run loop,
    /// and without events if the file had none that could be added.
    virtual void icsPreviewControllerImportDidImportEvents(const Ref<ZvICSPreviewController>&,
                                                           const ZvICSPreviewModel::Events&)
    {
    }

protected:
    ~ZvICSPreviewControllerDelegate() = default;
};

/// Shows a calendar file, as one event's details or as a list, and imports its events into the user's store.
/// The host keeps it for as long as its screen shows, and sets the options before asking for that screen.
class ZvICSPreviewController final : public Object,
                                     public ZvICSPreviewListDelegate,
                                     public ZvEventViewDelegatePrivate,
                                     public ZvCalendarChooserDelegate {
public:
    /// Null, with a line on the console, for a file that cannot be read or has no event. The store may be null.
    static Ref<ZvICSPreviewController> createWithURLEventStoreOptions(const Url& url, const Ref<ZvEventStore>& store,
                                                                      ICSImportOptions options = 0);
    static Ref<ZvICSPreviewController> createWithDataEventStoreOptions(std::string data, const Ref<ZvEventStore>& store,
                                                                       ICSImportOptions options = 0);
    /// The same, and the reason beside a null one, with a text for the user.
    static Ref<ZvICSPreviewController> createWithURLEventStoreOptionsError(const Url& url,
                                                                           const Ref<ZvEventStore>& store,
                                                                           ICSImportOptions options,
                                                                           std::optional<Error>& error);
    static Ref<ZvICSPreviewController> createWithDataEventStoreOptionsError(std::string data,
                                                                            const Ref<ZvEventStore>& store,
                                                                            ICSImportOptions options,
                                                                            std::optional<Error>& error);

    explicit ZvICSPreviewController(const Ref<ZvICSPreviewModel>& model);

    Ref<ZvICSPreviewControllerDelegate> previewDelegate() const { return _previewDelegate.lock(); }
    void setPreviewDelegate(Weak<ZvICSPreviewControllerDelegate> delegate) { _previewDelegate = std::move(delegate); }

    /// Off at first.
    bool allowsImport() const { return _allowsImport; }
    void setAllowsImport(bool allows) { _allowsImport = allows; }
    bool allowsSubitems() const { return _allowsSubitems; }
    void setAllowsSubitems(bool allows) { _allowsSubitems = allows; }
    /// Any but `Allowed` puts a message in the place of a single event's add button.
    ActionsState actionsState() const { return _actionsState; }
    void setActionsState(ActionsState state) { _actionsState = state; }
    /// These three are only kept for the host.
    bool allowsEditing() const { return _allowsEditing; }
    void setAllowsEditing(bool allows) { _allowsEditing = allows; }
    bool allowsInvalidProperties() const { return _allowsInvalidProperties; }
    void setAllowsInvalidProperties(bool allows) { _allowsInvalidProperties = allows; }
    bool allowsToDos() const { return _allowsToDos; }
    void setAllowsToDos(bool allows) { _allowsToDos = allows; }

    int totalEventCount() const { return _model->totalEventCount(); }
    int unimportedEventCount() const { return _model->unimportedEventCount(); }
    bool isImporting() const { return _isImporting; }

    /// The details or the list, the same each time. It belongs in a navigation controller.
    Ref<ViewController> viewController();
    /// A new navigation controller around that screen.
    Ref<NavigationController> popoverContentController();
    Ref<ZvEventViewController> detailViewForEventEventInRealStore(const Ref<ZvEvent>& event, bool isInRealStore);

    /// Gives the screen a left button, which reads Cancel while there is something to import and then Done.
    template <class Target, class Action>
    void setCancelButtonWithTargetAction(Target* target, Action action)
    {
        _cancelAction = weakly(target, std::move(action));
        _updateCancelButton();
    }
    void removeCancelButton();

    /// Both are ignored while an import runs. Importing all runs in the background, while the list shows that it is
    /// working; the delegate hears of it on a later turn of the run loop.
    void importAllIntoCalendar(const Ref<ZvCalendar>& calendar);
    void importEventFromControllerIntoCalendar(const Ref<ZvEventViewController>& details,
                                               const Ref<ZvCalendar>& calendar);
    /// Imports all, into a calendar that the user chooses if there is a choice.
    void importAllRequested(const Ref<ViewController>& requester);
    void presentCalendarChooserForController(const Ref<ViewController>& requester);

    void icsPreviewListControllerDidSelectEvent(const Ref<ZvICSPreviewListController>& list,
                                                const Ref<ZvEvent>& event) override;
    void icsPreviewListControllerDidRequestImportAll(const Ref<ZvICSPreviewListController>& list) override;
    void eventViewControllerDidCompleteWithAction(const Ref<ZvEventViewController>& details,
                                                  EventViewAction action) override;
    void eventViewControllerDidRequestAddToCalendar(const Ref<ZvEventViewController>& details) override;
    void calendarChooserDidFinish(const Ref<ZvCalendarChooser>& chooser) override;
    void calendarChooserDidCancel(const Ref<ZvCalendarChooser>& chooser) override;

private:
    Ref<ViewController> _makeList();
    bool _hasChoiceOfCalendars() const;
    Ref<ZvCalendar> _defaultCalendar() const;
    void _updateCancelButton();
    void _showImportedEvent(const Ref<ZvEventViewController>& details, const Ref<ZvEvent>& event);
    void _showImportedEventsFromList(const Ref<ZvICSPreviewListController>& list,
                                     const ZvICSPreviewModel::Events& imported);

    const Ref<ZvICSPreviewModel> _model;
    Ref<ViewController> _contentViewController;
    /// The details whose event waits for the choice of a calendar.
    Ref<ZvEventViewController> _currentImport;
    bool _isImporting = false;
    BarButtonItem::Action _cancelAction;
    bool _allowsImport = false;
    bool _allowsSubitems;
    bool _allowsEditing;
    bool _allowsInvalidProperties = false;
    bool _allowsToDos = false;
    ActionsState _actionsState;
    Weak<ZvICSPreviewControllerDelegate> _previewDelegate;
};

} // namespace vesprane
