/*
 * View animation calls that hand their work to the shared Animator. An animated call opens a
 * transaction around the changes, so that setters run inside it pick up its options, and its
 * animations are counted in a group whose last leave brings the completion. The on/off switch and
 * the slowing factor live in the Animator too.
 */
#include "platform/toolkit/animation/Animation.h"

#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/animation/private/Animator.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

void animate(const AnimationOptions& options, const std::function<void()>& changes, AnimationCompletion completion)
{
    const Animator::Transaction transaction{options, std::make_shared<AnimationGroup>(std::move(completion))};
    Animator::shared().perform(&transaction, changes);
    // The call holds a share of the group itself while the changes run. Giving it up last means
    // that changes which animate nothing still get their completion.
    transaction.group->leave(true);
}

void animateWithDuration(double duration, const std::function<void()>& changes, AnimationCompletion completion)
{
    animate({.duration = duration}, changes, std::move(completion));
}

void crossDissolve(const Ref<View>& view, double duration, const std::function<void()>& changes,
                   AnimationCompletion completion)
{
    const bool fades = view && duration > 0 && areAnimationsEnabled();
    const Ref<Image> before = fades ? view->snapshotImage() : nullptr;
    // The picture must be taken before this, as the changes take effect at once.
    performWithoutAnimation(changes);

    const auto group = std::make_shared<AnimationGroup>(std::move(completion));
    if (!fades) {
        group->leave(true);
        return;
    }
    const auto fade = make<LayerAnimation>(KeyPath::Opacity);
    fade->setDuration(duration * slowAnimationCoefficient());
    fade->setTimingFunction(TimingFunction::easeInOut());
    // A key of its own keeps the fade apart from an opacity animation of the same layer.
    Animator::shared().add(
        *view->layer(),
        {.key = "transition", .animation = fade, .startTime = frameTime(), .group = group, .outgoingPicture = before});
}

void performWithoutAnimation(const std::function<void()>& changes)
{
    Animator::shared().perform(nullptr, changes);
}

bool areAnimationsEnabled()
{
    return Animator::shared().enabled;
}

void setAnimationsEnabled(bool enabled)
{
    Animator::shared().enabled = enabled;
}

float slowAnimationCoefficient()
{
    return Animator::shared().slowCoefficient;
}

void setSlowAnimationCoefficient(float coefficient)
{
    require(coefficient > 0, "The slow-animation coefficient must be positive");
    Animator::shared().slowCoefficient = coefficient;
}

} // namespace toolkit
