#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/tallix/ZvEventStore.h"
#include "vesprane/core/Prelude.h"

#include <set>

namespace vesprane {

/// Removes the "=0D=0A" that some programs leave in the notes of their events.
constexpr ICSImportOptions kICSImportStripsEncodedLineBreaks = ICSImportStripsEncodedLineBreaks;

/// The events of a calendar file, split into those that the user's store has and those that it has not.
class ZvICSPreviewModel final : public Object {
public:
    using Events = std::vector<Ref<ZvEvent>>;

    /// The events as the user's store now has them, or why it took none.
    struct [[nodiscard]] Outcome {
        Events events;
        std::optional<Error> error;
    };

    /// The two lists, in the order in which a change is announced for them.
    enum class Key { UnimportedEvents, ImportedEvents };
    enum class Moment { WillChange, DidChange };

    /// The user's store may be null; then nothing is known and nothing can be imported.
    ZvICSPreviewModel(std::string data, const Ref<ZvEventStore>& eventStore, ICSImportOptions options);

    const Ref<ZvEventStore>& eventStore() const { return _eventStore; }
    /// Why the file gave no events, when it could not be read as a calendar file.
    const std::optional<Error>& readingError() const { return _readingError; }
    /// That of the file's last event.
    ActionsState actionsState() const { return _actionsState; }

    /// Events of the user's store.
    const Events& importedEvents() const { return _importedEvents; }
    /// Events of a private store in memory.
    const Events& unimportedEvents() const { return _unimportedEvents; }
    /// The imported ones first.
    Events allEvents() const;
    bool isImported(const Ref<ZvEvent>& event) const;
    int importedEventCount() const { return static_cast<int>(_importedEvents.size()); }
    int unimportedEventCount() const { return static_cast<int>(_unimportedEvents.size()); }
    /// The unimported events whose own actions state lets them be added.
    int importableEventCount() const;
    int totalEventCount() const { return importedEventCount() + unimportedEventCount(); }

    /// Calls the observer before and after each change of a list.
    Subscription observe(Key key, std::function<void(Moment)> observer);

    /// The event, and any others that the file gave for occurrences of the same series. On the main thread it gives
    /// up soon when another process is writing to the store.
    Outcome importEventIntoCalendar(const Ref<ZvEvent>& event, const Ref<ZvCalendar>& calendar);
    /// The file's events that may be added, all or none. They are stored on a background queue, which waits as long
    /// as another process may take to write; the completion hears the outcome on the main queue, once the lists have
    /// changed.
    void importAllIntoCalendarCompletion(const Ref<ZvCalendar>& calendar, std::function<void(Outcome)> completion);

private:
    void _tidyNotes(ZvEvent& event) const;
    /// Usable from any thread, as it touches no object of the main thread's but the calendar's identifier. The store
    /// tidies the notes as the preview showed them, in the same transaction.
    Outcome _store(std::string_view data, const Ref<ZvCalendar>& calendar, ICSImportOptions options) const;
    void _moveToImported(const Events& imported);
    void _announce(Moment moment);

    // The background import reads these three.
    const std::string _data;
    const Ref<ZvEventStore> _eventStore;
    const ICSImportOptions _options;
    Events _importedEvents;
    Events _unimportedEvents;
    ActionsState _actionsState = ActionsState::Allowed;
    std::optional<Error> _readingError;
};

} // namespace vesprane
