/*
 * Gives the store tests a common environment, test data and short ways to save, move, import, list
 * and listen. `agenda` turns stored events into strings, so that one comparison covers title,
 * order and local time. `listen` fills `heard`, which a test reads after it has let the pending
 * work run.
 */
#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/text/Format.h"
#include "support/environment/TestEnvironment.h"
#include "support/store/TestStore.h"

#include <gmock/gmock.h>

namespace tallix {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// A store in a clean world, in New York on Wednesday 11 March 2026.
class StoreTest : public testing::Test {
public:
    explicit StoreTest(Threading threading = Threading::Simulated) : environment(threading) {}

    // The order of these members matters: the environment is set up before the data and outlives
    // it, and `store` refers into `data`.
    TestEnvironment environment;
    TestStore data;
    const Ref<ZvEventStore>& store = data.store;

    static Date march(int day, int hour = 0, int minute = 0) { return dateAt(2026, 3, day, hour, minute); }

    /// 0 for success.
    static int codeOf(const std::optional<Error>& error) { return error ? error->code : 0; }
    static int codeOf(ZvErrorCode code) { return static_cast<int>(code); }

    void save(const Ref<ZvEvent>& event, Span span = Span::ThisOccurrence) const
    {
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(codeOf(store->saveEventSpanError(event, span)), 0);
    }

    static void move(const Ref<ZvEvent>& event, Date start)
    {
        // Read before the start moves, as the end stays put then: 9:00 to 10:00 moved to 8:00
        // would otherwise last two hours.
        const TimeInterval duration = event->duration();
        event->setStartDate(start);
        event->setEndDate(start + duration);
    }

    /// What is stored from 2026 on, as "03-11 09:00 Title" in the store's zone.
    std::vector<std::string> agenda(Date until = dateAt(2027, 1, 1))
    {
        std::vector<std::string> lines;
        for (const auto& event : data.storedEvents(dateAt(2026, 1, 1), until)) {
            const CalGregorianDate start = event->startDateGr();
            lines.push_back(
                format("%02d-%02d %02d:%02d %@", start.month, start.day, start.hour, start.minute, event->title()));
        }
        return lines;
    }

    /// Imports a file that holds these components into the default calendar.
    std::vector<Ref<ZvEvent>> import(const std::string& components) const
    {
        // The components are joined without a separator, so they must end in a line break, as
        // those from `vevent` do.
        return store
            ->importICSDataIntoCalendarOptions("BEGIN:VCALENDAR\n" + components + "END:VCALENDAR\n",
                                               store->defaultCalendarForNewEvents())
            .events();
    }

    static std::string vevent(const std::string& properties)
    {
        return "BEGIN:VEVENT\n" + properties + "\nEND:VEVENT\n";
    }

    /// Keeps the notifications of one name and sender in `heard`.
    [[nodiscard]] Subscription listen(const char* name, const Ref<Object>& sender)
    {
        // Hold the subscription in a local of the test: the callback uses the fixture, which must
        // outlive it.
        return NotificationCenter::defaultCenter().addObserver(
            name, sender, [this](const Notification& one) { heard.push_back(one); });
    }

    // Not emptied between steps, so tests compare running totals.
    std::vector<Notification> heard;
};

} // namespace tallix
