#pragma once

#include "platform/tallix/Types.h"

#include <unordered_set>

namespace tallix {

/// With `OccurrenceEqual`, keys a standard container by occurrence rather than by object.
struct OccurrenceHash {
    std::size_t operator()(const Ref<ZvEvent>& event) const;
};

struct OccurrenceEqual {
    bool operator()(const Ref<ZvEvent>& a, const Ref<ZvEvent>& b) const;
};

/// A set of events in which objects for the same occurrence count as one. Members may be edited and saved.
class ZvOccurrenceSet : public std::unordered_set<Ref<ZvEvent>, OccurrenceHash, OccurrenceEqual> {
public:
    using unordered_set::unordered_set;

    bool operator==(const ZvOccurrenceSet& other) const;
};

} // namespace tallix
