/*
 * Hashes and compares events by occurrence for use in standard containers, with null hashing to 0.
 */
#include "platform/tallix/objects/ZvOccurrenceSet.h"

#include "platform/tallix/objects/ZvEvent.h"

#include <algorithm>

namespace tallix {

std::size_t OccurrenceHash::operator()(const Ref<ZvEvent>& event) const
{
    return event ? event->hash() : 0;
}

bool OccurrenceEqual::operator()(const Ref<ZvEvent>& a, const Ref<ZvEvent>& b) const
{
    return a == b || isEqual(a, b);
}

bool ZvOccurrenceSet::operator==(const ZvOccurrenceSet& other) const
{
    // The look-up uses OccurrenceEqual, so distinct objects for one occurrence match; equal sizes
    // make one direction enough.
    return size() == other.size() && std::ranges::all_of(other, [&](const auto& event) { return contains(event); });
}

} // namespace tallix
