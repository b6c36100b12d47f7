/*
 * Connects screens to the voice assistant through classes and functions that are looked up at run
 * time, so a missing library gives an empty result instead of a failure.
 */
#include "vesprane/core/AssistantContext.h"

#include "vesprane/core/WeakLinking.h"

namespace vesprane {

Subscription registerAssistantContextProvider(const Ref<AssistantContextProvider>& provider)
{
    const auto defaultManager =
        CalWeakLinkClass<AssistantContextManager>(kAssistantContextManagerClass, OptionalLibrary::VoiceAssistant);
    // The lookup can fail, and so can the manager it leads to; both end in an empty subscription.
    const auto manager = defaultManager ? defaultManager() : nullptr;
    if (!manager)
        return {};
    manager->addContextProvider(provider);
    // The handle keeps the manager alive but holds the provider only as a plain pointer, so
    // registering does not prolong the provider's life.
    return Subscription([manager, registered = provider.get()] { manager->removeContextProvider(registered); });
}

std::function<AssistantEventConverter> CreateOskEventFromZvEvent()
{
    return CalWeakLinkSymbol<AssistantEventConverter>("CreateOskEventFromZvEvent",
                                                      OptionalLibrary::AssistantCalendarPlugIn);
}

std::function<AssistantReminderConverter> VynReminderFromZvReminder()
{
    return CalWeakLinkSymbol<AssistantReminderConverter>("VynReminderFromZvReminder",
                                                         OptionalLibrary::AssistantRemindersPlugIn);
}

std::vector<Value> assistantContextOf(const Ref<AssistantObject>& item)
{
    const Value dictionary = item ? item->dictionary() : Value();
    return dictionary.isNull() ? std::vector<Value>() : std::vector<Value>(1, dictionary);
}

} // namespace vesprane
