/*
 * Creates sharees and looks up their contacts by email address. A new sharee starts with unknown
 * status and access level and with no committed record, so it counts as changed.
 */
#include "platform/tallix/objects/ZvSharee.h"

#include "platform/tallix/Kinfile.h"

namespace tallix {

Ref<ZvSharee> ZvSharee::shareeWithEmailAddressName(std::string emailAddress, std::optional<std::string> name)
{
    return shareeWithNameEmailAddressExternalID(std::move(name), std::move(emailAddress), {});
}

Ref<ZvSharee> ZvSharee::shareeWithNameEmailAddressExternalID(std::optional<std::string> name, std::string emailAddress,
                                                             std::string externalID)
{
    return make<ZvSharee>(ShareeRecord{std::move(name), std::move(emailAddress), std::move(externalID)});
}

std::int32_t ZvSharee::HtRecordWithKinfile(const Ref<ZvKinfile>& kinfile) const
{
    // An absent address book or an empty address skips the lookup and gives `kNoPersonID`.
    return kinfile && !_record.emailAddress.empty() ? kinfile->personIDForEmailAddress(_record.emailAddress)
                                                    : kNoPersonID;
}

} // namespace tallix
