/*
 * Gives access to composer classes without needing the library to be present. Each public function
 * passes a fixed export name to _classNamed, which opens the library and asks it for a function
 * that makes a Ref to T. The caller picks T and the constructor arguments, while the string alone
 * selects the export. An empty factory must be tested for before it is called.
 */
#pragma once

#include "platform/services/OptionalLibraries.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The classes of the mail and message composer. Each is asked for as `CalWeakLinkClass` is, and is empty when the
/// device has no composer.
class CalendarMessageVwProxy {
public:
    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> CalendarComposeRecipientClass()
    {
        return _classNamed<T, Arguments...>("CalendarComposeRecipient");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> MailComposeRecipientClass()
    {
        return _classNamed<T, Arguments...>("MailComposeRecipient");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> ComposeRecipientViewClass()
    {
        return _classNamed<T, Arguments...>("ComposeRecipientView");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> RecipientTableViewCellClass()
    {
        return _classNamed<T, Arguments...>("RecipientTableViewCell");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> SearchShadowViewClass()
    {
        return _classNamed<T, Arguments...>("SearchShadowView");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> KfContactsSearchManagerClass()
    {
        return _classNamed<T, Arguments...>("KfContactsSearchManager");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> KfContactsSearchResultsModelClass()
    {
        return _classNamed<T, Arguments...>("KfContactsSearchResultsModel");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> KfMailComposeViewControllerClass()
    {
        return _classNamed<T, Arguments...>("KfMailComposeViewController");
    }

    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> KfMessageComposeViewControllerClass()
    {
        return _classNamed<T, Arguments...>("KfMessageComposeViewController");
    }

private:
    static std::shared_ptr<const LibraryExports> _openLibrary();

    // Shared by the public lookups, so that the missing library is handled in one place: null
    // exports become an empty factory instead of a failed call.
    template <class T, class... Arguments>
    static ClassFactory<T, Arguments...> _classNamed(std::string_view name)
    {
        // The result is not kept in this class, so each lookup opens the library again, and on a
        // device without it each one logs again.
        const auto exports = _openLibrary();
        return exports ? exports->function<Ref<T>(Arguments...)>(name) : nullptr;
    }
};

} // namespace vesprane
