#pragma once

#include "platform/services/OptionalLibraries.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A function of an optional library, which is loaded on first use. Empty when either is missing.
template <class Signature>
std::function<Signature> CalWeakLinkSymbol(std::string_view symbolName, OptionalLibrary library)
{
    const auto exports = OptionalLibraries::shared().open(library);
    return exports ? exports->function<Signature>(symbolName) : nullptr;
}

/// The same for a class whose objects are a `T`, constructed from `Arguments`.
template <class T, class... Arguments>
ClassFactory<T, Arguments...> CalWeakLinkClass(std::string_view className, OptionalLibrary library)
{
    return CalWeakLinkSymbol<Ref<T>(Arguments...)>(className, library);
}

} // namespace vesprane
