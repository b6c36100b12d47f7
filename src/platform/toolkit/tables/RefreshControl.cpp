/*
 * Sits above a scroll view's content and turns a pull into a refresh. The pull sets its height and
 * the spinner's strength, and lifting the finger far enough starts refreshing, which widens the
 * top inset to keep the spinner in view. `_room` is the part of that inset added here.
 */
#include "platform/toolkit/tables/RefreshControl.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/views/ScrollView.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kHeight = 54;
constexpr float kTriggerDistance = 64;
/// The spinner starts to show once this much room has opened.
constexpr float kRevealDistance = 20;
constexpr double kSettleDuration = 0.3;

} // namespace

RefreshControl::RefreshControl() : _spinner(make<ActivityIndicator>())
{
    setUserInteractionEnabled(false);
    _spinner->setHidesWhenStopped(false);
    _spinner->setAlpha(0);
    addSubview(_spinner);
}

float RefreshControl::_pullDistance() const
{
    const auto table = as<ScrollView>(superview());
    // Measures from the resting place without the added room. With an inset of 10 and no room, an
    // offset of -40 is a pull of 30; at rest while refreshing, the result is the room itself.
    return table ? _room - table->contentInset().top - table->contentOffset().y : 0;
}

void RefreshControl::_followScrolling()
{
    const float pulled = _pullDistance();
    const float height = std::max(kHeight, pulled);
    setFrame({0, -height, superview()->bounds().width, height});
    _spinner->setCenter({bounds().midX(), kHeight / 2});

    // Runs from 0 at a pull of 20 to 1 at 64; a pull of 42 gives 0.5.
    const float progress = std::clamp((pulled - kRevealDistance) / (kTriggerDistance - kRevealDistance), 0.f, 1.f);
    _spinner->setAlpha(_refreshing ? 1 : progress);
    if (_refreshing || progress == 1)
        _spinner->startAnimating();
    else
        _spinner->stopAnimating();
}

void RefreshControl::_fingerDidLift()
{
    if (_refreshing || !isEnabled() || _pullDistance() < kTriggerDistance)
        return;
    // Refreshing begins before the action is sent, so that a handler can already end it.
    beginRefreshing();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void RefreshControl::_setRefreshing(bool refreshing)
{
    const auto table = as<ScrollView>(superview());
    if (std::exchange(_refreshing, refreshing) == refreshing || !table)
        return;

    const auto makeRoom = [&] {
        EdgeInsets inset = table->contentInset();
        // Takes out the room added earlier before adding the new one, which leaves the rest of the
        // inset as others set it.
        inset.top -= std::exchange(_room, refreshing ? kHeight : 0);
        inset.top += _room;
        table->setContentInset(inset);
        _followScrolling();
    };
    if (refreshing)
        makeRoom();
    else
        animate({.duration = kSettleDuration, .allowUserInteraction = true}, makeRoom);
}

} // namespace toolkit
