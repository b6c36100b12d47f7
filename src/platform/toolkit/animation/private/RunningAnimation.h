#pragma once

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/views/Layer.h"

#include <string>

namespace toolkit {

/// The layer animations that one view animation started, and the completion that waits for the last of them.
struct AnimationGroup {
    AnimationCompletion completion;
    /// The call that opens the group counts as a member until its changes have run.
    int members = 1;
    bool finished = true;

    void leave(bool memberFinished);
};

/// A layer animation attached to a layer.
struct RunningAnimation {
    std::string key;
    Ref<LayerAnimation> animation;
    double startTime = 0;
    /// Set for a view animation. It heads for the model value, wherever that has gone since.
    std::shared_ptr<AnimationGroup> group;
    bool blocksTouches = false;
    /// Set for a cross-dissolve, which moves no property: the picture that fades out.
    Ref<Image> outgoingPicture;

    double progressAt(double now) const { return now < startTime ? 0 : animation->progressAt(now - startTime); }
    bool isOverAt(double now) const;
    void applyTo(LayerState& state, double now) const;
    /// Tells the delegate and the group.
    void end(bool finished) const;
};

AnimationValue valueOf(const LayerState& state, KeyPath keyPath);
void setValueOf(LayerState& state, KeyPath keyPath, const AnimationValue& value);

} // namespace toolkit
