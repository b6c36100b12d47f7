/*
 * Maps each optional library to a loader and to the exports it produced, loading on first request
 * and keeping the result. The constructor registers the built-in loaders; a library with no entry
 * opens as null. One mutex covers both lookup and loading, so two threads that ask at once share a
 * single successful load.
 */
#include "platform/services/OptionalLibraries.h"

#include "platform/foundation/Environment.h"
#include "platform/services/composer/ComposerLibrary.h"
#include "platform/services/contacts/screens/ContactsScreensLibrary.h"
#include "platform/services/location/LocationLibrary.h"
#include "platform/services/maps/MapsLibrary.h"

namespace services {

OptionalLibraries::OptionalLibraries()
{
    setLoader(OptionalLibrary::ContactsScreens, loadContactsScreensLibrary);
    setLoader(OptionalLibrary::MailComposer, loadComposerLibrary);
    setLoader(OptionalLibrary::Location, loadLocationLibrary);
    setLoader(OptionalLibrary::Maps, loadMapsLibrary);
}

OptionalLibraries& OptionalLibraries::shared()
{
    return Environment::current().shared<OptionalLibraries>();
}

void OptionalLibraries::setLoader(OptionalLibrary library, Loader loader)
{
    const std::lock_guard lock(_mutex);
    _entries[library] = {std::move(loader), nullptr};
}

std::shared_ptr<const LibraryExports> OptionalLibraries::open(OptionalLibrary library)
{
    const std::lock_guard lock(_mutex);
    const auto found = _entries.find(library);
    if (found == _entries.end())
        return nullptr;

    Entry& entry = found->second;
    if (!entry.exports && entry.loader) {
        // A failing loader may leave exports half filled, so it gets a fresh object, kept on
        // success alone.
        auto exports = std::make_shared<LibraryExports>();
        if (entry.loader(*exports))
            entry.exports = std::move(exports);
    }
    return entry.exports;
}

} // namespace services
