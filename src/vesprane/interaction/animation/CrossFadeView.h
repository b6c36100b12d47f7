#pragma once

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Morphs one view in one frame into another view in another frame.
class CrossFadeView final : public View {
public:
    using Completion = std::function<void()>;

    explicit CrossFadeView(const Rect& frame = {}) : View(frame) {}
    /// Either view may be null; the others move into this one.
    CrossFadeView(const Ref<View>& startView, const Ref<View>& endView, const Rect& startFrame, const Rect& endFrame);

    const Ref<View>& startView() const { return _startView; }
    void setStartView(const Ref<View>& view) { _adopt(_startView, view); }
    const Ref<View>& endView() const { return _endView; }
    void setEndView(const Ref<View>& view) { _adopt(_endView, view); }
    Rect startFrame() const { return _startFrame; }
    Rect endFrame() const { return _endFrame; }

    /// Whether it scales to each frame, as it does at first, or only moves there.
    bool scaleSize() const { return _scaleSize; }
    void setScaleSize(bool scales);

    void setToStartState() { _setState(State::Start); }
    void setToEndState() { _setState(State::End); }

    // Each begins in the opposite state.
    void animateToStartStateWithDurationCompletion(double duration, Completion completion);
    void animateToEndStateWithDurationCompletion(double duration, Completion completion);
    /// The spring has one curve, whichever is asked for.
    void springAnimateToStartStateWithTimingFunctionCompletion(unsigned curve, Completion completion);
    void springAnimateToEndStateWithTimingFunctionCompletion(unsigned curve, Completion completion);
    void springAnimateToStartStateWithTimingFunction(unsigned curve);
    void springAnimateToEndStateWithTimingFunction(unsigned curve);
    /// Jumps to the state that it is heading for.
    void haltAnimation();

    std::string description() const override;

private:
    enum class State { Start, End };

    void _adopt(Ref<View>& slot, const Ref<View>& view);
    void _setState(State state);
    void _animateTo(State state, const AnimationOptions& options, Completion completion);

    bool _scaleSize = true;
    Ref<View> _startView;
    Ref<View> _endView;
    Rect _startFrame;
    Rect _endFrame;
};

/// Scales and moves a view so that it covers a frame.
void scaleViewToFrame(const Ref<View>& view, const Rect& frame);

/// By how many places the second row of labels is ahead of the first, judged by their texts. With no text in common,
/// the second begins where the first ends. Neither row is empty.
int synchronizationOffsetForLabels(const std::vector<Ref<Label>>& first, const std::vector<Ref<Label>>& second);

/// Pairs start view i with end view i + offset. A view without a partner moves to, or from, where one would stand.
/// Neither row is empty.
std::vector<Ref<CrossFadeView>> createCrossFadeViewsFromViews(const std::vector<Ref<View>>& startViews,
                                                              const std::vector<Ref<View>>& endViews, int offset);

} // namespace vesprane
