#pragma once

#include "platform/toolkit/views/ScrollView.h"
#include "support/store/TestStore.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Unsaved events of different lengths all over a day, with titles that no cache has seen.
std::vector<Ref<ZvEvent>> scatteredEvents(const TestStore& store, Date day, int count);

/// Scrolls by ten points a step, from the middle of the content to either end and back.
class SweepingOffset {
public:
    explicit SweepingOffset(ScrollView& scroller)
        : _scroller(scroller), _end(scroller.maximumContentOffset().y), _y(_end / 2)
    {
    }

    void step()
    {
        if (_y + _step < 0 || _y + _step > _end)
            _step = -_step;
        _scroller.setContentOffset({0, _y += _step});
    }

private:
    ScrollView& _scroller;
    const float _end;
    float _y;
    float _step = 10;
};

} // namespace vesprane
