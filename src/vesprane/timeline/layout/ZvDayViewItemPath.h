#pragma once

namespace vesprane {

/// Names an item of a timeline by its section and its place there, for hosts that keep such positions.
class ZvDayViewItemPath {
public:
    ZvDayViewItemPath(unsigned index, int section) : _section(section), _index(index) {}
    static ZvDayViewItemPath itemPathWithIndexInSection(unsigned index, int section) { return {index, section}; }

    int section() const { return _section; }
    unsigned index() const { return _index; }
    bool operator==(const ZvDayViewItemPath&) const = default;

private:
    int _section;
    unsigned _index;
};

} // namespace vesprane
