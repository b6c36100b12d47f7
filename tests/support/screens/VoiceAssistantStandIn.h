#pragma once

#include "platform/services/OptionalLibraries.h"
#include "platform/services/system/VoiceAssistant.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The voice assistant as its optional library gives it out. It knows the one screen that offers it context.
class VoiceAssistantStandIn final : public AssistantContextManager {
public:
    /// A new one, installed as the library's manager.
    static Ref<VoiceAssistantStandIn> install()
    {
        const auto manager = make<VoiceAssistantStandIn>();
        OptionalLibraries::shared().setLoader(OptionalLibrary::VoiceAssistant, [manager](LibraryExports& exports) {
            exports.addFunction<Ref<AssistantContextManager>()>(kAssistantContextManagerClass,
                                                                [manager] { return manager; });
            return true;
        });
        return manager;
    }

    void addContextProvider(const Ref<AssistantContextProvider>& added) override { provider = added.get(); }
    void removeContextProvider(const AssistantContextProvider*) override { provider = nullptr; }

    AssistantContextProvider* provider = nullptr;
};

/// What a converter of the assistant's plug-ins makes of an item: only its title.
class AssistantTitle final : public AssistantObject {
public:
    Value dictionary() const override { return Value::Dictionary{{"title", title}}; }

    std::string title;
};

} // namespace vesprane
