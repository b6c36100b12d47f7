#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/tallix/Types.h"

namespace tallix {

/// Posted within the process by the contacts service when its records change.
inline constexpr const char* ZvSharedKinfileDidChangeNotification = "ZvSharedKinfileDidChangeNotification";

/// What the event store asks of the contacts database. The contacts service derives its handle from this.
class ZvKinfile : public Object {
public:
    /// Both answer `kNoPersonID` when no contact matches.
    virtual std::int32_t personIDForEmailAddress(const std::string& address) const = 0;
    virtual std::int32_t personIDForURL(const Url& url) const = 0;
};

/// Says where the current environment's shared handle comes from. The function may answer null.
void ZvSetSharedKinfileProvider(std::function<Ref<ZvKinfile>()> provider);

/// Runs the work at once with the shared handle, or with null when there is none. One piece of work runs at a time.
void ZvPerformBlockOnSharedKinfile(const std::function<void(const Ref<ZvKinfile>&)>& work);

/// How the current locale writes the names of people.
bool CurrentLocaleExpectsSurnameFirst();
bool CurrentLocaleExpectsMultipleFamilyNames();

} // namespace tallix
