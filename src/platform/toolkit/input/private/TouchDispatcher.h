#pragma once

#include "platform/toolkit/input/Touch.h"

#include <map>
#include <optional>

namespace toolkit {

class TouchContest;

/// Turns the host's pointers into touches, each with a contest of its own.
class TouchDispatcher {
public:
    ~TouchDispatcher();

    void handle(View& root, PointerId pointer, TouchPhase phase, Point location);
    void cancelAll();
    /// A gesture that has begun on a view puts an end to what other fingers were about to do inside it.
    void cancelUndecidedTouchesIn(const Ref<View>& view);
    Touches allTouches() const;

private:
    struct Tap {
        Point location;
        double time;
        int count;
    };

    void _begin(View& root, PointerId pointer, Point location);
    void _end(PointerId pointer, TouchPhase phase, Point location);
    void _cancel(PointerId pointer);
    bool _isBusy(const Ref<View>& touched) const;

    std::map<PointerId, Ref<TouchContest>> _contests;
    std::optional<Tap> _lastTap;
};

} // namespace toolkit
