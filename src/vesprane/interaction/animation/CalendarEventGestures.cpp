/*
 * Pops, drops, scales and reparents views, and rounds times to an interval. The wobbles are lists
 * of beats that play works through one at a time, while scaling in and out pairs a frame change
 * with a separate shadow animation. For a null view, each animated function returns without
 * calling its completion.
 */
#include "vesprane/interaction/animation/CalendarEventGestures.h"

#include "platform/foundation/dates/Date.h"
#include "platform/toolkit/animation/Animation.h"

#include <cmath>
#include <deque>

namespace vesprane {

namespace {

constexpr double kBeatDuration = 0.1;
constexpr double kScaleInDuration = 0.15;
constexpr double kScaleOutDuration = 0.2;
constexpr double kBriefDuration = 0.05;

constexpr float kPopStartScale = 0.1f;
constexpr float kOvershootScale = 1.11f;
constexpr float kUndershootScale = 0.95f;
constexpr float kSecondOvershootScale = 1.05f;

/// One swing of a wobble.
struct Beat {
    float scale = 1;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool fadesIn = false;
};

// Runs the first beat and calls itself from the completion with the rest, whatever flag the
// animation reports. An empty list ends the chain and calls the completion directly.
void play(const Ref<View>& view, std::deque<Beat> beats, std::function<void()> completion)
{
    if (beats.empty()) {
        if (completion)
            completion();
        return;
    }
    const Beat beat = beats.front();
    beats.pop_front();
    animate(
        {.duration = kBeatDuration, .curve = beat.curve},
        [&] {
            view->setTransform(Transform::scale(beat.scale, beat.scale));
            if (beat.fadesIn)
                view->setAlpha(1);
        },
        [=](bool) { play(view, beats, completion); });
}

auto redisplayThen(const Ref<View>& view, std::function<void()> completion)
{
    // The default argument lets the same callable serve play, which passes nothing, and animate,
    // which passes a flag.
    return [view, completion = std::move(completion)](bool = true) {
        view->setNeedsDisplay();
        if (completion)
            completion();
    };
}

void animateShadowOpacity(const View& view, float from, float to, double duration)
{
    const auto animation = make<LayerAnimation>(KeyPath::ShadowOpacity);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(duration);
    view.layer()->addAnimationForKey(animation, "animateOpacity");
}

} // namespace

void CalPopViewIn(const Ref<View>& view, std::function<void()> completion)
{
    if (!view)
        return;
    performWithoutAnimation([&] {
        view->setAlpha(0);
        view->setTransform(Transform::scale(kPopStartScale, kPopStartScale));
    });
    // Three beats of 0.1 seconds take the view from 0.1 through 1.11 and 0.95 to 1; only the first
    // raises the alpha.
    play(view, {{kOvershootScale, AnimationCurve::EaseOut, true}, {kUndershootScale}, {1}},
         redisplayThen(view, std::move(completion)));
}

void CalScaleViewIn(const Ref<View>& view, const Rect& frame, std::function<void()> completion)
{
    if (!view)
        return;
    // Only the width decides: from 100 to 100 takes 0.05 seconds even if the height differs, from
    // 100 to 120 takes 0.15.
    const double duration = frame.width == view->frame().width ? kBriefDuration : kScaleInDuration;
    animateShadowOpacity(*view, 0, view->layer()->shadowOpacity(), duration);
    animate(
        {.duration = duration, .curve = AnimationCurve::EaseOut},
        [&] {
            view->setAlpha(1);
            view->setTransform({});
            view->setFrame(frame);
            view->layoutIfNeeded();
        },
        redisplayThen(view, std::move(completion)));
}

void CalScaleViewOut(const Ref<View>& view, const Rect& frame, std::function<void()> completion)
{
    if (!view)
        return;
    const double duration = frame.width == view->frame().width ? kBriefDuration : kScaleOutDuration;
    animateShadowOpacity(*view, view->layer()->shadowOpacity(), 0, duration);
    animate(
        {.duration = duration, .curve = AnimationCurve::EaseOut, .beginFromCurrentState = true},
        [&] {
            view->setFrame(frame);
            view->layoutIfNeeded();
        },
        [=](bool) {
            // The alpha falls only after the move, so the completion comes about 0.25 seconds in
            // when the width changes. The view keeps an alpha of 0 until something such as
            // CalScaleViewIn raises it.
            animateWithDuration(
                kBriefDuration, [&] { view->setAlpha(0); }, redisplayThen(view, completion));
        });
}

void CalPlopView(const Ref<View>& view)
{
    CalPlopViewWithScaleFactorAndCompletion(view, 1, nullptr);
}

void CalPlopViewWithScaleFactorAndCompletion(const Ref<View>& view, float factor, std::function<void()> completion)
{
    if (!view)
        return;
    // The factor enlarges the two overshoots; 2 gives 2.22, 0.95, 2.1 and 1, so the view still
    // ends at its natural size.
    play(view,
         {{factor * kOvershootScale, AnimationCurve::EaseIn},
          {kUndershootScale},
          {factor * kSecondOvershootScale},
          {1, AnimationCurve::EaseOut}},
         std::move(completion));
}

void CalSwitchViewToSuperview(const Ref<View>& view, const Ref<View>& superview)
{
    if (!view || view->superview() == superview)
        return;
    if (!superview) {
        view->removeFromSuperview();
        return;
    }
    const auto previous = view->superview();
    const Rect frame = previous ? previous->convertRectToView(view->frame(), superview) : Rect{};
    superview->addSubview(view);
    view->setFrame(frame);
}

double CalSnapHourToInterval(double seconds, int minutes)
{
    // Seconds are dropped before rounding: 1379 seconds are 22 whole minutes, 7 past a quarter, so
    // an interval of 15 gives 900, not 1800. A tie goes up, as 25 minutes with an interval of 10
    // become 30.
    const double wholeMinutes = std::trunc(seconds / kSecondsPerMinute);
    const double remainder = std::fmod(wholeMinutes, minutes);
    const double snapped = wholeMinutes - remainder + minutes * std::round(remainder / minutes);
    // The comparison also turns the NaN from an interval of 0 into 0.
    return snapped > 0 ? snapped * kSecondsPerMinute : 0;
}

} // namespace vesprane
