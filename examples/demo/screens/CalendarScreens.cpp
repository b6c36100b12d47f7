/*
 * Opens the calendar chooser, the calendar editor and the attendee list for the sample data. The
 * first two share a delegate that is made for each opening and passed to the host along with the
 * screen; when either finishes, it asks the host to close. The attendee list needs no delegate
 * here.
 */
#include "demo/screens/CalendarScreens.h"

#include "demo/Choices.h"
#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "demo/sample/SampleAccount.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/calendars/ZvCalendarEditor.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/people/ZvAttendeesListViewController.h"

namespace demo {

namespace {

/// Keeps what the chooser selected and closes it or the editor when it is done, and keeps the sample account at work
/// until then.
class CalendarsDelegate final : public Object, public ZvCalendarChooserDelegate, public ZvCalendarEditorDelegate {
public:
    // The host is held by plain reference and must outlive this delegate.
    explicit CalendarsDelegate(DemoHost& host) : _host(host), _account(make<SampleAccount>(host.store())) {}

    void calendarChooserDidFinish(const Ref<ZvCalendarChooser>& chooser) override
    {
        // The choice is stored at this point and not while the user ticks calendars. It is read
        // from the chooser before the screen closes.
        setShownCalendars(_host.store(), chooser->selectedCalendars());
        _host.closeScreen();
    }

    void calendarEditorDidCompleteWithAction(const Ref<ZvCalendarEditor>&, CalendarEditorAction) override
    {
        _host.closeScreen();
    }

    void refreshCalendarsButtonPressed() override
    {
        // Refreshes one source at a time; the final true marks the request as coming from the
        // user.
        for (const auto& source : _host.store()->sources())
            CalendarAccountsController::sharedInstance()->refreshListingForSourceIsUserRequested(source, true);
    }

private:
    DemoHost& _host;
    const Ref<SampleAccount> _account;
};

} // namespace

void openChooser(DemoHost& host)
{
    const auto delegate = make<CalendarsDelegate>(host);
    const auto chooser =
        make<ZvCalendarChooser>(ChooserSelectionStyle::Multiple, ChooserDisplayStyle::AllCalendars, host.store());
    chooser->setAllowsEdit(true);
    chooser->setAllowsRotation(true);
    chooser->setAllowsPullToRefresh(true);
    chooser->setShowsDoneButton(true);
    chooser->setShowsDeclinedEventsSetting(true);
    // Starts from the stored choice, the same one that calendarChooserDidFinish() writes back, so
    // finishing without a change keeps it.
    chooser->setSelectedCalendars(shownCalendars(host.store()));
    chooser->setDelegate(delegate);
    // The delegate goes to the host too, since the local reference ends with this function.
    host.showInNavigation(chooser, ModalPresentationStyle::FormSheet, delegate);
}

void openCalendarEditor(DemoHost& host)
{
    const auto delegate = make<CalendarsDelegate>(host);
    const auto editor = make<ZvCalendarEditor>(sharedSampleCalendar(host.store()), host.store(), EntityType::Event);
    editor->setDelegate(delegate);
    host.showInNavigation(editor, ModalPresentationStyle::FormSheet, delegate);
}

void openAttendees(DemoHost& host)
{
    host.showInNavigation(make<ZvAttendeesListViewController>(richSampleEvent(host.store())),
                          ModalPresentationStyle::FormSheet);
}

} // namespace demo
