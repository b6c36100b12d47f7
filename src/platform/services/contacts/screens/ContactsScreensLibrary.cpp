/*
 * Registers the person card, the unknown person card and the people picker under their class
 * names, and reports success every time, so a caller can add its own classes afterwards.
 */
#include "platform/services/contacts/screens/ContactsScreensLibrary.h"

#include "platform/services/contacts/screens/PeoplePickerNavigationController.h"
#include "platform/services/contacts/screens/UnknownPersonViewController.h"

namespace services {

bool loadContactsScreensLibrary(LibraryExports& exports)
{
    exports.addClass<PersonViewController>("PersonViewController");
    exports.addClass<UnknownPersonViewController>("UnknownPersonViewController");
    exports.addClass<PeoplePickerNavigationController>("PeoplePickerNavigationController");
    return true;
}

} // namespace services
