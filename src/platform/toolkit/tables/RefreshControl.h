#pragma once

#include "platform/toolkit/controls/Control.h"

namespace toolkit {

class ActivityIndicator;

/// Pull to refresh: a spinner above a table's rows. Letting go of a table that is pulled far enough down starts it
/// and sends `ValueChanged`; it then holds the rows down until it is told to end.
class RefreshControl final : public Control {
public:
    RefreshControl();

    bool isRefreshing() const { return _refreshing; }
    /// Sends nothing.
    void beginRefreshing() { _setRefreshing(true); }
    void endRefreshing() { _setRefreshing(false); }

private:
    friend class TableView;

    /// How much of the table's top inset is there for the spinner.
    float _roomTaken() const { return _room; }
    void _followScrolling();
    void _fingerDidLift();
    /// How far the table's top is below where it would rest without the spinner.
    float _pullDistance() const;
    void _setRefreshing(bool refreshing);

    const Ref<ActivityIndicator> _spinner;
    bool _refreshing = false;
    float _room = 0;
};

} // namespace toolkit
