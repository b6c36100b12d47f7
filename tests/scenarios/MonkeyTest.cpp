/*
 * Plays a random user on every demo screen while a second store changes the same data, then checks
 * that nothing leaked or broke. A Monkey makes one visit: it installs the host, acts and notes
 * each controller weakly, and lets go of everything either in order or at once. Only then does it
 * look for live controllers, a damaged database and unexplained errors on the console. The seed
 * decides the device and the random choices, so a failure is repeated by its seed.
 */
#include "demo/DemoHost.h"
#include "platform/foundation/Handle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/controls/Control.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "support/screens/ScreenTest.h"

#include <sqlite3.h>

#include <random>
#include <regex>

namespace demo {
namespace {

/// A longer run: VESPRANE_MONKEY_VISITS=50 VESPRANE_MONKEY_SEED=1000 vesprane-scenarios-tests, and
/// VESPRANE_MONKEY_ACTIONS for the actions of each visit.
int setting(const char* name, int fallback)
{
    // A value that is not a number makes std::stoi throw rather than fall back.
    const char* const value = std::getenv(name);
    return value ? std::stoi(value) : fallback;
}

/// Uses one screen, and whatever it leads to, at random; the same seed does the same again.
class Monkey {
public:
    // Every third seed gets a tablet: of the default seeds 2 and 3, the first visits on a phone
    // and the second on a tablet.
    Monkey(const Screen& screen, unsigned seed, Threading threading = Threading::Simulated)
        : _screen(screen), _random(seed), _device(seed % 3 == 0 ? Model::Tablet : Model::Phone, 1, threading)
    {
    }

    void visit()
    {
        _host = DemoHost::install();
        _device.settle();
        for (int action = 0, actions = setting("VESPRANE_MONKEY_ACTIONS", 100); action < actions; ++action) {
            // Opens the screen again whenever the actions have led back to the list, so that the
            // visit stays with the screen under test.
            if (_isOnlyTheListShowing())
                _screen.open(*_host);
            _act();
            // Noted after each action, since a screen can be gone again after the next one and
            // must still be checked.
            _noteScreens();
        }
        if (_below(3) == 0)
            _drop();
        else
            _leave();
        // Must follow _drop() or _leave(): until then the window and the host rightly keep their
        // screens alive.
        _expectScreensFreed();
        _expectSoundStore();
        _expectNoRefusalLeftUnexplained();
    }

private:
    // Gives 0 to bound - 1, so `_below(3) == 0` holds about once in three. The bound must not be
    // zero, as the remainder would be undefined.
    int _below(std::size_t bound) { return static_cast<int>(_random() % bound); }

    template <class Choices>
    auto _oneOf(const Choices& choices)
    {
        // The choices must not be empty. The result is a copy, so it outlives a temporary list
        // such as the one from sources().
        return std::data(choices)[_below(std::size(choices))];
    }

    /// Mostly on something that can be read or touched, since that is where things happen.
    Point _somewhere()
    {
        auto views = _device.viewsOfClass<View>();
        // Drops views without text that are neither controls nor have a gesture recognizer, such
        // as plain containers.
        std::erase_if(views, [](const auto& view) {
            return view->visibleText().empty() && !as<Control>(view) && view->gestureRecognizers().empty();
        });
        // One time in five, or when no such view is left, the touch goes to any point of the
        // screen.
        if (!views.empty() && _below(5) > 0)
            return _device.visibleRectOf(_oneOf(views)).center();
        const Size size = _device.application().screenSize();
        return Point(_below(static_cast<int>(size.width)), _below(static_cast<int>(size.height)));
    }

    void _act()
    {
        // The limits add up: 40 in 100 are taps, 5 double taps, 5 holds of 300 to 1199 ms, 22
        // drags, 12 typing and 16 changes from outside.
        const int choice = _below(100);
        if (choice < 40)
            _finger.press(_somewhere()).release();
        else if (choice < 45)
            _finger.doubleTap(_somewhere());
        else if (choice < 50)
            _finger.press(_somewhere()).hold(std::chrono::milliseconds(300 + _below(900))).release();
        else if (choice < 72)
            _drag();
        else if (choice < 84)
            _type();
        else
            _changeTheWorld();

        // Often too soon for what was begun to finish.
        if (_below(3) == 0)
            _device.advance(std::chrono::milliseconds(_below(150)));
        else
            _device.settle();
    }

    void _drag()
    {
        _finger.press(_somewhere());
        // Half of the drags rest first, so that a long press can begin before the finger moves.
        if (_below(2) == 0)
            _finger.hold(700ms);
        _finger.moveTo(_somewhere(), 100ms);
        // In three of eight drags something happens while the first finger is still down: a second
        // finger drags, the world changes, or the finger rests.
        switch (_below(8)) {
        case 0: _secondFinger.press(_somewhere()).moveTo(_somewhere(), 50ms).release(); break;
        case 1: _changeTheWorld(); break;
        case 2: _finger.hold(1s); break;
        default: break;
        }
        // Each branch ends the touch that began above; otherwise the next action would press a
        // finger that is already down.
        switch (_below(6)) {
        case 0: _finger.cancel(); break;
        case 1: _finger.fling(_below(400) - 200, _below(400) - 200); break;
        default: _finger.release();
        }
    }

    void _type()
    {
        // Among these are right-to-left text, an emoji joined from several code points, a lone
        // space, and percent signs that would do harm if a typed text were ever used as a format.
        constexpr const char* kTexts[] = {
            "a",           "Ber",  "ada@example.com,", "https://example.com/?a=%26", "שלום", "👩‍👩‍👧", " ",
            "47.37, 8.54", "%@ %n"};
        // Backspace and Return stand here twice, so each comes up in 2 of 11 keys.
        constexpr Key kKeys[] = {Key::Backspace, Key::Backspace, Key::Return,    Key::Return, Key::Tab,  Key::Escape,
                                 Key::Left,      Key::Up,        Key::SelectAll, Key::Cut,    Key::Paste};
        if (_below(2) == 0)
            _device.application().handleText(_oneOf(kTexts));
        else
            _device.application().handleKey({_oneOf(kKeys), _below(4) == 0});
    }

    void _changeTheWorld()
    {
        // Lord Howe shifts its clocks by just half an hour, Kolkata is half an hour off the full
        // hours, and Santiago changes its clocks at midnight, so code that counts on whole hours
        // or on a midnight each day is put to the test.
        constexpr const char* kZones[] = {"America/New_York", "Australia/Lord_Howe", "Asia/Kolkata",
                                          "America/Santiago"};
        constexpr const char* kLocales[] = {"en_US", "de_DE", "ar_EG", "ja_JP"};
        Application& application = _device.application();
        TestEnvironment& environment = _device.environment();
        // Rotation has two of the twelve cases, and changed items have the four from 8 to 11 that
        // fall to the default.
        switch (_below(12)) {
        case 0:
        // The cast gives 1 to 4 and relies on the orientations having these numbers.
        case 1: application.rotateTo(static_cast<InterfaceOrientation>(1 + _below(4))); break;
        // Jumps by -48 to 47 hours, so the current day can change under an open screen.
        case 2: environment.setNow(Date::now() + (_below(96) - 48) * kSecondsPerHour); break;
        case 3: environment.setTimeZone(_oneOf(kZones)); break;
        case 4: environment.setLocale(_oneOf(kLocales)); break;
        case 5: application.setTextSize(_below(2) == 0 ? TextSize::Standard : TextSize::Largest); break;
        case 6: environment.advance(31); break;
        case 7: _changeCalendarsElsewhere(); break;
        default: _changeItemsElsewhere();
        }
    }

    // Three of four changes hit events, the rest reminders.
    void _changeItemsElsewhere()
    {
        if (_below(4) == 0)
            _changeRemindersElsewhere();
        else
            _changeEventsElsewhere();
    }

    void _changeEventsElsewhere()
    {
        // Looks at two days from today, where a change has a good chance of touching what the
        // screens show.
        auto events = _otherStore->eventsMatchingPredicate({today(), today(48)});
        const auto span = static_cast<Span>(_below(3));
        // Half of the time it hits what is on screen.
        const auto shown =
            std::ranges::find_if(events, [this](const auto& event) { return _device.shows(event->title()); });
        // Takes the first event whose title shows in half of the cases that have one, and
        // otherwise any event, which may be the same. With no events it is null, and a new one is
        // made below.
        auto event = shown != events.end() && _below(2) == 0 ? *shown : events.empty() ? nullptr : _oneOf(events);

        if (event && _below(4) == 0) {
            _expectOnlyRulesRefuse(_otherStore->removeEventSpanError(event, span));
            return;
        }
        // Also makes a new event in one case of five when there are some to change, so that the
        // store does not just shrink.
        if (!event || _below(5) == 0) {
            event = ZvEvent::eventWithEventStore(_otherStore);
            event->setCalendar(_otherStore->defaultCalendarForNewEvents());
            event->setTitle("Added elsewhere");
            // A new event needs a start here, because the shift below is added to the start it
            // already has.
            event->setStartDate(today(_below(24)));
        }
        // From four hours earlier to four hours later.
        const TimeInterval shift = (_below(9) - 4) * kSecondsPerHour;
        event->setAllDay(_below(6) == 0);
        event->setStartDate(event->startDate() + shift);
        // Reckoned from the start that was just set, with 0 to 4 hours added. So an event without
        // length can occur, but the end is not asked to come before the start.
        event->setEndDate(event->startDate() + _below(5) * kSecondsPerHour);
        event->setLocation(_below(2) == 0 ? "" : "Elsewhere");
        _expectOnlyRulesRefuse(_otherStore->saveEventSpanError(event, span));
    }

    void _changeRemindersElsewhere()
    {
        const auto reminders = _otherStore->reminders();
        if (!reminders.empty() && _below(3) == 0) {
            _expectOnlyRulesRefuse(_otherStore->removeReminderError(_oneOf(reminders)));
            return;
        }
        // Null asks for a new reminder: without any to change, and otherwise in one case of four.
        auto reminder = reminders.empty() || _below(4) == 0 ? nullptr : _oneOf(reminders);
        if (!reminder) {
            reminder = ZvReminder::reminderWithEventStore(_otherStore);
            reminder->setCalendar(_otherStore->defaultCalendarForNewReminders());
        }
        reminder->setTitle(_below(2) == 0 ? "Changed elsewhere" : "");
        reminder->setPriority(_below(10));
        if (_below(2) == 0) {
            const auto due = ZvCalendarDate::calendarDateWithDateTimeZone(today(_below(72)), _otherStore->timeZone());
            reminder->setDueDateComponents(due.components());
            // The alarm takes its date from the same `due`, so that the two agree.
            reminder->setAlarms({ZvAlarm::alarmWithAbsoluteDate(due.date())});
        } else {
            reminder->setDueDateComponents(std::nullopt);
            // Cleared together with the due date, so that no alarm from an earlier change stays
            // behind.
            reminder->setAlarms({});
        }
        _expectOnlyRulesRefuse(_otherStore->saveReminderError(reminder));
    }

    void _changeCalendarsElsewhere()
    {
        const bool reminders = _below(4) == 0;
        const auto type = reminders ? EntityType::Reminder : EntityType::Event;
        const auto calendars = _otherStore->calendarsForEntityType(type);
        if (!calendars.empty() && _below(3) == 0) {
            // Listing and deleting take different enums, so both are derived from `reminders` and
            // must name the same kind.
            const auto kind = reminders ? ObjectEntityType::Reminder : ObjectEntityType::Event;
            _expectOnlyRulesRefuse(_otherStore->deleteCalendarForEntityTypeError(_oneOf(calendars), kind));
            return;
        }
        const auto calendar = ZvCalendar::calendarForEntityTypeEventStore(type, _otherStore);
        // Needs at least one source in the store, as _oneOf() cannot choose from nothing.
        calendar->setSource(_oneOf(_otherStore->sources()));
        calendar->setTitle("Added elsewhere");
        _expectOnlyRulesRefuse(_otherStore->saveCalendarError(calendar));
    }

    /// Another process may be refused what breaks the store's rules, such as a change to a read-only calendar or to
    /// an item that the user has just deleted, but never for want of a sound database.
    static void _expectOnlyRulesRefuse(const std::optional<Error>& refusal)
    {
        // No error means that the store took the change, which is just as welcome as a refusal by
        // its rules.
        if (refusal) {
            EXPECT_FALSE(hasCode(*refusal, ZvErrorCode::StorageFailure) ||
                         hasCode(*refusal, ZvErrorCode::DatabaseDamaged))
                << refusal->description();
        }
    }

    bool _isOnlyTheListShowing() const
    {
        // A second view in the window or a controller presented by the host counts as something in
        // front of the list. Needs `_host`, so it must not be called once that is let go.
        return _device.window()->subviews().size() == 1 && !_host->presentedViewController();
    }

    /// Every controller that shows a view or is kept by one that does, seen or not.
    void _noteScreens()
    {
        // Two walks, because neither finds everything: this one follows the controllers, even
        // those whose view is not in the window, and the next follows the views to owners that the
        // root controller does not lead to.
        _noteControllersOf(_device.window()->rootViewController());
        _noteOwnersWithin(_device.window());
    }

    void _note(const Ref<ViewController>& screen)
    {
        // An address comes back once what had it is freed, and then names the newcomer.
        if (auto& noted = _seen[screen->description()]; !noted.lock())
            noted = screen;
    }

    void _noteControllersOf(const Ref<ViewController>& screen)
    {
        // Ends the recursion, since a controller that presents nothing hands on null.
        if (!screen)
            return;
        _note(screen);
        for (const auto& child : screen->childViewControllers())
            _noteControllersOf(child);
        _noteControllersOf(screen->presentedViewController());
    }

    void _noteOwnersWithin(const Ref<View>& view)
    {
        // Views whose owner is no view controller are passed over, but their subviews are still
        // searched.
        if (const auto screen = as<ViewController>(view->owner()))
            _noteControllersOf(screen);
        for (const auto& subview : view->subviews())
            _noteOwnersWithin(subview);
    }

    /// Cancels open questions as a person would, and then lets go of everything as a host would.
    void _leave()
    {
        _device.settle();
        // One round may close just the topmost of several layers, so it tries again. The limit of
        // ten keeps a screen that refuses to close from hanging the test; the root is then taken
        // away all the same.
        for (int attempt = 0; attempt < 10 && !_isOnlyTheListShowing(); ++attempt) {
            _device.application().handleKey({Key::Escape});
            _device.settle();
            for (const auto& [description, seen] : _seen) {
                // Noted screens may be long freed, so each is locked first, which also keeps it
                // alive while its popover is dismissed.
                if (const auto screen = seen.lock(); screen && screen->isInPopover())
                    screen->popoverController()->dismissPopoverAnimated(false);
            }
            _host->closeScreen();
            _device.settle();
        }
        _device.window()->setRootViewController(nullptr);
        _host = nullptr;
        // A minute on the device's clock lets animations and delayed work run out, since they may
        // still hold a screen when the freed ones are checked.
        _device.advance(60s);
    }

    /// Lets go of everything at once, whatever shows and even with a finger down, as a host that quits would.
    void _drop()
    {
        // Decided once, because the press before letting go and the release after it belong
        // together.
        const bool touching = _below(2) == 0;
        if (touching)
            _finger.press(_somewhere()).moveTo(_somewhere(), 50ms);
        _device.window()->setRootViewController(nullptr);
        _host = nullptr;
        // The finger lifts after the window has lost its root, so the end of the touch must cope
        // with views that are gone.
        if (touching)
            _finger.release();
        _device.advance(60s);
    }

    void _expectScreensFreed() const
    {
        // The references are weak, so one that can still be locked means that something else holds
        // the screen.
        for (const auto& [description, screen] : _seen)
            EXPECT_FALSE(screen.lock()) << description << " is still alive";
    }

    void _expectSoundStore() const
    {
        // A new store reads what was really written, not what the visited screens or `_otherStore`
        // hold in memory.
        const auto store = make<ZvEventStore>();
        // Leaves this method alone on failure; the look at the console still follows in visit().
        ASSERT_EQ(store->openingError(), std::nullopt);
        // Covers thirty days on either side of today.
        for (const auto& event : store->eventsMatchingPredicate({today(-24 * 30), today(24 * 30)})) {
            EXPECT_LE(event->startDate(), event->endDate()) << event->title();
            EXPECT_TRUE(event->calendar()) << event->title();
        }
        for (const auto& reminder : store->reminders())
            EXPECT_TRUE(reminder->calendar()) << reminder->title();

        sqlite3* opened = nullptr;
        // Opened for reading, so the check cannot alter the file. SQLite usually hands out a
        // connection even when opening fails, and `database` closes that one too.
        sqlite3_open_v2(ZvEventStore::defaultPath().c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        const Handle<sqlite3, sqlite3_close> database(opened);
        std::string report;
        // Collects the first column of every row. It must return 0, as sqlite3_exec stops at any
        // other value.
        const auto note = [](void* text, int, char** columns, char**) {
            return static_cast<std::string*>(text)->append(columns[0]), 0;
        };
        sqlite3_exec(database.get(), "PRAGMA integrity_check; PRAGMA foreign_key_check", note, &report, nullptr);
        // A sound database gives one row "ok" from the first check and none from the second, so
        // any further text is a fault. An empty report, as after a failed opening, does not pass
        // either.
        EXPECT_EQ(report, "ok");
    }

    /// A screen that reports a refused save or delete names its error, by domain and code. The refusals that a person
    /// causes by what they enter, or that the changes made elsewhere cause, are the store's answer and no fault.
    void _expectNoRefusalLeftUnexplained()
    {
        constexpr ZvErrorCode kExplained[] = {ZvErrorCode::DatesInverted, ZvErrorCode::DurationGreaterThanRecurrence,
                                              ZvErrorCode::AlarmGreaterThanRecurrence,
                                              // A calendar or an item deleted elsewhere while a screen still had it.
                                              ZvErrorCode::ObjectWasDeleted, ZvErrorCode::NoCalendar};
        // Captures the domain and the code, which may be negative, from a domain, a space, the
        // number and a colon with a space, anywhere in the line.
        const std::regex named(R"((\w+ErrorDomain) (-?\d+): )");
        for (const auto& line : _device.environment().consoleLines()) {
            std::smatch error;
            if (std::regex_search(line, error, named)) {
                // Codes count only within the store's own domain; the same number in another
                // domain stays unexplained.
                const bool explained =
                    error[1] == ZvErrorDomain && std::ranges::any_of(kExplained, [&](ZvErrorCode code) {
                        return std::stoi(error[2]) == static_cast<int>(code);
                    });
                EXPECT_TRUE(explained) << line;
            }
            // Looked for in every line, also in those that name no domain and code.
            EXPECT_FALSE(containsText(line, "The event store at")) << line;
        }
    }

    // Just a reference, so the list of screens must outlive the visit.
    const Screen& _screen;
    std::mt19937 _random;
    // Mutable, so that const methods can ask it for its window and its console. It stands before
    // the fingers, the other store and the host because members are built in this order and
    // destroyed in reverse, so the device is there for as long as they are.
    mutable TestDevice _device;
    Finger _finger{_device};
    Finger _secondFinger{_device, 2};
    // Plays the other program: a second store beside the one that the screens use.
    const Ref<ZvEventStore> _otherStore = make<ZvEventStore>();
    Ref<DemoHost> _host;
    // Controllers by their description. The references are weak, so that noting a screen does not
    // keep it alive.
    std::map<std::string, Weak<ViewController>> _seen;
};

// The parameter is an index into allScreens().
class AnyScreen : public testing::TestWithParam<int> {};

TEST_P(AnyScreen, SurvivesAMonkeyAndIsFreedAfterwards)
{
    // By default a short visit on a phone and one on a tablet.
    const int firstSeed = setting("VESPRANE_MONKEY_SEED", 2);
    for (int seed = firstSeed; seed < firstSeed + setting("VESPRANE_MONKEY_VISITS", 2); ++seed) {
        // Names the seed in each failure, so that VESPRANE_MONKEY_SEED can start there again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed gets a new Monkey and with it a new device. An exception becomes a failure of
        // this seed, and the loop goes on to the next.
        EXPECT_NO_THROW(Monkey(allScreens()[GetParam()], seed).visit());
    }
}

/// One visit of each with the store's background work on threads of its own, for the thread sanitizer.
class AnyScreenThreads : public AnyScreen {};

TEST_P(AnyScreenThreads, SurvivesAMonkeyWhileTheStoreWorksInTheBackground)
{
    // Makes a single visit whatever VESPRANE_MONKEY_VISITS says, with the first seed; the default
    // 2 means a phone.
    EXPECT_NO_THROW(Monkey(allScreens()[GetParam()], setting("VESPRANE_MONKEY_SEED", 2), Threading::Real).visit());
}

// Test names may not hold hyphens, so they become underscores.
std::string screenName(const testing::TestParamInfo<int>& instance)
{
    return replacingOccurrences(allScreens()[instance.param].name, "-", "_");
}

// The end of the range is left out, so the indices run from 0 to the last screen.
INSTANTIATE_TEST_SUITE_P(Demo, AnyScreen, testing::Range<int>(0, allScreens().size()), screenName);
INSTANTIATE_TEST_SUITE_P(Demo, AnyScreenThreads, testing::Range<int>(0, allScreens().size()), screenName);

} // namespace
} // namespace demo
