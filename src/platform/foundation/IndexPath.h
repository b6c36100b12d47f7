#pragma once

#include <compare>
#include <string>

namespace foundation {

/// A row within a section: `IndexPath{.section = 1, .row = 0}`.
struct IndexPath {
    int section = 0;
    int row = 0;

    std::string description() const { return std::to_string(section) + "." + std::to_string(row); }
    auto operator<=>(const IndexPath&) const = default;
};

/// A run of indexes.
struct IndexRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int index) const { return index >= location && index < end(); }
    bool operator==(const IndexRange&) const = default;
};

} // namespace foundation
