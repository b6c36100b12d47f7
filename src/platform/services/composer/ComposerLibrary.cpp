/*
 * Registers the composer's classes in a table of exports under string names, each with the
 * argument types that its constructor takes, and then reports success.
 */
#include "platform/services/composer/ComposerLibrary.h"

#include "platform/services/composer/ComposeRecipientView.h"
#include "platform/services/composer/KfContactsSearchResultsModel.h"
#include "platform/services/composer/RecipientTableViewCell.h"
#include "platform/services/composer/SearchShadowView.h"

namespace services {

bool loadComposerLibrary(LibraryExports& exports)
{
    using Recipient = CalendarComposeRecipient;
    using Model = KfContactsSearchResultsModel;

    // The types after the class pair follow the constructor's parameters, here a property and an
    // address, so a constructor that changes needs its line here changed as well.
    exports.addClass<Recipient, Recipient, ContactProperty, std::string>("CalendarComposeRecipient");
    exports.addClass<ComposeRecipientView, ComposeRecipientView, Rect>("ComposeRecipientView");
    exports.addClass<RecipientTableViewCell, RecipientTableViewCell, Ref<Recipient>>("RecipientTableViewCell");
    exports.addClass<View, SearchShadowView, Rect>("SearchShadowView");
    exports.addClass<KfContactsSearchManager>("KfContactsSearchManager");
    exports.addClass<Model, Model, Model::TypeComparator, Model::TypeComparator>("KfContactsSearchResultsModel");
    return true;
}

} // namespace services
