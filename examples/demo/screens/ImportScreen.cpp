/*
 * Previews calendar files for import, either one composed in memory or one read from a path. Both
 * end in showPreview(), which allows the import, ties Cancel to the host and creates a session
 * object that listens for the outcome. An import without events and a file that cannot be
 * previewed each lead to an alert.
 */
#include "demo/screens/ImportScreen.h"

#include "demo/DemoHost.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/text/Format.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/details/import/ZvICSPreviewController.h"

#include <array>
#include <filesystem>
#include <iostream>

namespace demo {

namespace {

/// Keeps the preview while it shows, and tells the user when an import comes to nothing.
class ImportSession final : public Object, public ZvICSPreviewControllerDelegate {
public:
    // The session holds the preview and registers itself as its delegate, so it has to be kept for
    // as long as the outcome matters. showPreview() gives it to the host for that.
    explicit ImportSession(const Ref<ZvICSPreviewController>& preview) : _preview(preview)
    {
        _preview->setPreviewDelegate(this);
    }

    void icsPreviewControllerImportDidFail(const Ref<ZvICSPreviewController>&) override
    {
        make<AlertView>("Nothing Was Added", "The calendar didn’t take the file’s events.", nullptr, "OK")->show();
    }

    void icsPreviewControllerImportDidImportEvents(const Ref<ZvICSPreviewController>& preview,
                                                   const ZvICSPreviewModel::Events& events) override
    {
        // An import can end without an error and still add nothing; the user gets the same alert
        // as for a failure.
        if (events.empty())
            icsPreviewControllerImportDidFail(preview);
    }

private:
    const Ref<ZvICSPreviewController> _preview;
};

struct Session {
    int daysFromNow;
    /// Of the day; -1 for all of it.
    int hour;
    const char* title;
    const char* location;
};

// No two entries may share both day and hour, because these two make up the UID in
// sampleCalendarFile().
constexpr std::array kProgram{
    Session{8, -1, "Type & Screen Conference", "Harbor Hall"},
    Session{8, 9, "Opening talk", "Main stage"},
    Session{8, 11, "Designing for small screens", "Room 2"},
    Session{8, 18, "Welcome dinner", "The Boathouse"},
    Session{9, 10, "Color workshop", "Studio B"},
    Session{9, 14, "Motion that explains", "Main stage"},
    Session{9, 16, "Closing panel", "Main stage"},
};

std::string sampleCalendarFile()
{
    // The iCalendar format ends its lines with CRLF, hence the explicit \r\n throughout.
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Demo//EN\r\n";
    for (const Session& session : kProgram) {
        // Counts calendar days in the default time zone and carries over month ends: 8 days after
        // the 27th of a 30-day month is the 5th.
        const DateComponents day = ZvCalendarDate(Date::now(), TimeZone::defaultZone())
                                       .calendarDateByAddingDays(session.daysFromNow)
                                       .components();
        const std::string date = format("%04d%02d%02d", day.year, day.month, day.day);
        // The UID depends on date and hour alone, so files made on the same day carry the same
        // UIDs. The all-day entry's ends its first part in "--1".
        file += format("BEGIN:VEVENT\r\nUID:%@-%d@conference.example.com\r\nSUMMARY:%@\r\nLOCATION:%@\r\n", date,
                       session.hour, session.title, session.location);
        // A negative hour gives a bare date, which makes the event all-day. Hour 9 gives T090000
        // and, at an hour and a half, an end at 10:30. Without a zone or a Z the time is local to
        // whoever reads it.
        file += session.hour < 0 ? format("DTSTART;VALUE=DATE:%@\r\n", date)
                                 : format("DTSTART:%@T%02d0000\r\nDURATION:PT1H30M\r\n", date, session.hour);
        file += "END:VEVENT\r\n";
    }
    return file + "END:VCALENDAR\r\n";
}

void showPreview(DemoHost& host, const Ref<ZvICSPreviewController>& preview)
{
    preview->setAllowsImport(true);
    preview->setCancelButtonWithTargetAction(&host, &DemoHost::closeScreen);
    host.showInNavigation(preview->viewController(), ModalPresentationStyle::FormSheet, make<ImportSession>(preview));
}

} // namespace

void openImport(DemoHost& host)
{
    showPreview(host, ZvICSPreviewController::createWithDataEventStoreOptions(sampleCalendarFile(), host.store()));
}

bool openCalendarFile(DemoHost& host, const std::string& path)
{
    // A file URL needs an absolute path, while the given one may be relative to the working
    // directory.
    const Url url = Url::fromFilePath(std::filesystem::absolute(path).string());
    std::optional<Error> error;
    const auto preview = ZvICSPreviewController::createWithURLEventStoreOptionsError(url, host.store(), 0, error);
    if (!preview) {
        // A missing preview may come without an error; the reason is then empty.
        const std::string reason = error ? error->localizedDescription : "";
        // A file's own error names its path already.
        const bool namesPath = error && error->domain == kFileErrorDomain;
        std::cerr << "vesprane-demo: " << (namesPath ? "" : path + ": ") << reason << "\n";
        make<AlertView>("Cannot Open File", reason, nullptr, "OK")->show();
        return false;
    }
    showPreview(host, preview);
    // True says that the preview was shown, not that anything was imported.
    return true;
}

} // namespace demo
