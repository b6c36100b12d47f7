/*
 * Creates a place from a title alone, without a position and with radius 0, or as an independent
 * copy.
 */
#include "platform/tallix/objects/ZvStructuredLocation.h"

namespace tallix {

Ref<ZvStructuredLocation> ZvStructuredLocation::locationWithTitle(std::string title)
{
    return make<ZvStructuredLocation>(PlaceRecord{std::move(title)});
}

Ref<ZvStructuredLocation> ZvStructuredLocation::copy() const
{
    return make<ZvStructuredLocation>(_record);
}

} // namespace tallix
