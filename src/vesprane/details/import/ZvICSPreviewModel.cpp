/*
 * Reads calendar data into a private in-memory store and splits its events by whether the user's
 * store already knows their unique id. Importing writes calendar text to the user's store and then
 * moves the stored events from the unimported list to the imported one, with announcements before
 * and after. A single event is imported within the call. Importing all does the storing on a
 * background queue and returns to the main queue to change the lists, so the lists are not touched
 * from the background.
 */
#include "vesprane/details/import/ZvICSPreviewModel.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Tallix.h"

#include <algorithm>
#include <unordered_map>

namespace vesprane {

namespace {

/// Tells the store that a whole file is imported at once.
constexpr ICSImportOptions kImportsWholeFile = 0x8000000;
// Shared by _announce() and observe(). The observer dereferences the value without a check, so a
// post under these names must carry it.
constexpr const char* kMomentKey = "moment";

const char* notificationName(ZvICSPreviewModel::Key key)
{
    return key == ZvICSPreviewModel::Key::ImportedEvents ? "ZvICSPreviewModel.importedEvents"
                                                         : "ZvICSPreviewModel.unimportedEvents";
}

} // namespace

ZvICSPreviewModel::ZvICSPreviewModel(std::string data, const Ref<ZvEventStore>& eventStore, ICSImportOptions options)
    : _data(std::move(data)), _eventStore(eventStore), _options(options)
{
    // It lives for as long as any of its events.
    const auto temporaryStore = make<ZvEventStore>(StoreOptions::InMemory, ":memory:");
    const auto calendar = temporaryStore->defaultCalendarForNewEvents();
    const auto parsed = temporaryStore->importICSDataIntoCalendarOptions(_data, calendar, _options);
    _readingError = parsed.error();
    // An error does not end the constructor: it is kept for readingError(), and the loop still
    // takes whatever events were parsed.
    if (_readingError)
        logToConsole("Error reading calendar file: %@", *_readingError);
    for (const auto& event : parsed.events()) {
        _tidyNotes(*event);
        // For a known event the list takes the store's own object, not the parsed one. If 1 of 3
        // events is known, the lists hold 1 and 2. Without a store all of them are unimported.
        if (const auto known = _eventStore ? _eventStore->eventWithUniqueId(event->uniqueId()) : nullptr)
            _importedEvents.push_back(known);
        else
            _unimportedEvents.push_back(event);
        // Overwritten on each pass, so the last event decides; with no events it stays Allowed.
        _actionsState = event->actionsState();
    }
}

void ZvICSPreviewModel::_tidyNotes(ZvEvent& event) const
{
    // The sequence is dropped with nothing in its place: "Bring=0D=0Acake" becomes "Bringcake".
    if (_options & kICSImportStripsEncodedLineBreaks)
        event.setNotes(replacingOccurrences(event.notes(), "=0D=0A", ""));
}

ZvICSPreviewModel::Events ZvICSPreviewModel::allEvents() const
{
    Events events = _importedEvents;
    events.insert(events.end(), _unimportedEvents.begin(), _unimportedEvents.end());
    return events;
}

int ZvICSPreviewModel::importableEventCount() const
{
    return static_cast<int>(std::ranges::count(_unimportedEvents, ActionsState::Allowed, &ZvEvent::actionsState));
}

bool ZvICSPreviewModel::isImported(const Ref<ZvEvent>& event) const
{
    // Compares references, not unique ids, so a parsed event is not found here even after its
    // stored counterpart has joined the list.
    return std::ranges::find(_importedEvents, event) != _importedEvents.end();
}

Subscription ZvICSPreviewModel::observe(Key key, std::function<void(Moment)> observer)
{
    return NotificationCenter::defaultCenter().addObserver(
        notificationName(key), this,
        [observer = std::move(observer)](const Notification& change) { observer(*change.get<Moment>(kMomentKey)); });
}

void ZvICSPreviewModel::_announce(Moment moment)
{
    for (const Key key : {Key::UnimportedEvents, Key::ImportedEvents})
        NotificationCenter::defaultCenter().post(notificationName(key), this, {{kMomentKey, moment}});
}

ZvICSPreviewModel::Outcome ZvICSPreviewModel::_store(std::string_view data, const Ref<ZvCalendar>& calendar,
                                                     ICSImportOptions options) const
{
    // Without the user's store there is no calendar to import into.
    if (!_eventStore)
        return {{}, ZvError(ZvErrorCode::NoCalendar)};
    const auto imported = _eventStore->importICSDataIntoCalendarOptions(data, calendar, options);
    return {imported.events(), imported.error()};
}

ZvICSPreviewModel::Outcome ZvICSPreviewModel::importEventIntoCalendar(const Ref<ZvEvent>& event,
                                                                      const Ref<ZvCalendar>& calendar)
{
    if (!event)
        return {{}, ZvError(ZvErrorCode::ObjectWasDeleted)};
    // The event is written out as calendar text again, so the store receives this event instead of
    // the whole file.
    auto outcome = _store(event->exportToICS(), calendar, _options);
    _moveToImported(outcome.events);
    return outcome;
}

void ZvICSPreviewModel::importAllIntoCalendarCompletion(const Ref<ZvCalendar>& calendar,
                                                        std::function<void(Outcome)> completion)
{
    // The events are the main thread's, so what is exported of them is taken here. Those that the file says may not
    // be added are left out.
    std::optional<std::string> chosen;
    // With 4 of 5 unimported events allowed, the text is put together from those 4. When all are
    // allowed, chosen stays empty and the file's own text is used, which also contains the events
    // imported earlier.
    if (importableEventCount() != unimportedEventCount()) {
        chosen.emplace();
        for (const auto& event : _unimportedEvents) {
            if (event->actionsState() == ActionsState::Allowed)
                *chosen += event->exportToICS();
        }
    }
    // The captured self keeps the model, and with it _data, alive until the work is done, even if
    // its screen has gone.
    Queue::global().async([self = Ref<ZvICSPreviewModel>(this), chosen = std::move(chosen), calendar,
                           completion = std::move(completion)]() mutable {
        // The view points into chosen, which this closure owns, or into the constant _data, so the
        // text outlives the call.
        auto outcome = self->_store(chosen ? std::string_view(*chosen) : std::string_view(self->_data), calendar,
                                    self->_options | kImportsWholeFile);
        Queue::main().async([self, outcome = std::move(outcome), completion = std::move(completion)]() mutable {
            // The lists change before the completion runs, so it sees the new counts. It must also
            // come before outcome is moved away.
            self->_moveToImported(outcome.events);
            completion(std::move(outcome));
        });
    });
}

void ZvICSPreviewModel::_moveToImported(const Events& imported)
{
    // An import that stored nothing, such as a failed one, is not announced.
    if (imported.empty())
        return;
    std::unordered_map<std::string, Ref<ZvEvent>> byUniqueId;
    // emplace() keeps the first event for a unique id, so later ones with the same id are ignored.
    for (const auto& event : imported)
        byUniqueId.emplace(event->uniqueId(), event);

    _announce(Moment::WillChange);
    // What was stored before may have been changed by the file.
    for (Ref<ZvEvent>& known : _importedEvents) {
        // extract() takes the match out of the map, so it is used once; without a match the handle
        // is empty and the known event stays.
        if (auto match = byUniqueId.extract(known->uniqueId()))
            known = std::move(match.mapped());
    }
    // With K imported, A and B unimported, and K and A just stored, the lists end as K, A and B,
    // the first two now being the newly stored objects.
    std::erase_if(_unimportedEvents, [&](const Ref<ZvEvent>& previewed) {
        auto match = byUniqueId.extract(previewed->uniqueId());
        if (!match)
            return false;
        _importedEvents.push_back(std::move(match.mapped()));
        return true;
    });
    _announce(Moment::DidChange);
}

} // namespace vesprane
