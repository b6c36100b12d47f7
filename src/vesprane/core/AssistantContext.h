#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/system/VoiceAssistant.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Registers a screen with the voice assistant, if the device has one, until the handle is cancelled.
Subscription registerAssistantContextProvider(const Ref<AssistantContextProvider>& provider);

// The assistant's converters, looked up anew on each call; empty when their library is missing.
std::function<AssistantEventConverter> CreateOskEventFromZvEvent();
std::function<AssistantReminderConverter> VynReminderFromZvReminder();

/// The context that consists of one converted item; empty for null and for an item without a dictionary.
std::vector<Value> assistantContextOf(const Ref<AssistantObject>& item);

} // namespace vesprane
