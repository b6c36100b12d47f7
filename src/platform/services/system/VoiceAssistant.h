#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/dates/TimeZone.h"
#include "platform/services/Prelude.h"
#include "platform/tallix/Types.h"

#include <functional>

namespace services {

class AssistantContextManager;

/// A screen that tells the voice assistant what the person is looking at.
class AssistantContextProvider {
public:
    virtual bool allowContextProvider(const Ref<AssistantContextManager>&) { return true; }
    /// The dictionaries of the things on screen.
    virtual std::vector<Value> getCurrentContext() = 0;

protected:
    ~AssistantContextProvider() = default;
};

/// The voice assistant's list of screens to ask. `OptionalLibrary::VoiceAssistant` exports the default one as a class
/// without arguments, under `kAssistantContextManagerClass`.
class AssistantContextManager : public Object {
public:
    /// The manager must not keep the provider alive.
    virtual void addContextProvider(const Ref<AssistantContextProvider>& provider) = 0;
    /// The provider may be in its destructor: the pointer only names it.
    virtual void removeContextProvider(const AssistantContextProvider* provider) = 0;
};

inline constexpr const char* kAssistantContextManagerClass = "AssistantContextManager";

/// An event or a reminder in the assistant's own terms.
class AssistantObject : public Object {
public:
    /// Null when there is nothing to tell.
    virtual Value dictionary() const = 0;
};

/// Exported by `OptionalLibrary::AssistantCalendarPlugIn` as "CreateOskEventFromZvEvent".
using AssistantEventConverter = Ref<AssistantObject>(const Ref<ZvEvent>& event, const TimeZone& timeZone);
/// Exported by `OptionalLibrary::AssistantRemindersPlugIn` as "VynReminderFromZvReminder".
using AssistantReminderConverter = Ref<AssistantObject>(const Ref<ZvReminder>& reminder);

} // namespace services
