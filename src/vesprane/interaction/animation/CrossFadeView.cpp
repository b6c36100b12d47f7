/*
 * Fades one view into another while moving their shared container between two frames, and builds
 * such containers for two rows of views. A container shows a state by its place and by opposite
 * alphas of the two views. For rows of labels, synchronizationOffsetForLabels finds how far they
 * are shifted, and createCrossFadeViewsFromViews takes such an offset to pair the views.
 */
#include "vesprane/interaction/animation/CrossFadeView.h"

#include "platform/foundation/text/Format.h"
#include "vesprane/interaction/animation/SpringFactory.h"

#include <algorithm>

namespace vesprane {

namespace {

AnimationOptions springOptions()
{
    return {.duration = springAnimationDuration(), .factory = SpringFactory::sharedFactory()};
}

std::optional<int> indexOfText(const std::vector<Ref<Label>>& labels, const std::string& text)
{
    const auto found = std::ranges::find_if(labels, [&](const auto& label) { return label->text() == text; });
    return found == labels.end() ? std::nullopt : std::optional<int>(found - labels.begin());
}

float ratio(float length, float other)
{
    return other > 0 ? length / other : 1;
}

/// A row of evenly spaced views, measured before any of them is moved.
class Row {
public:
    // Keeps a reference to the vector, which must outlive the row. Origin and spacing are taken
    // now because a CrossFadeView resizes the views it adopts; a single view gives no spacing, so
    // estimated frames then share its origin.
    explicit Row(const std::vector<Ref<View>>& views) : _views(views)
    {
        require(!views.empty(), "A row of views to cross-fade is not empty");
        _origin = views[0]->frame().origin();
        _spacing = views.size() > 1 ? views[1]->frame().origin() - _origin : Point{};
    }

    int count() const { return static_cast<int>(_views.size()); }
    Ref<View> viewAt(int index) const { return index >= 0 && index < count() ? _views[index] : nullptr; }
    Size referenceSize(int index) const { return (viewAt(index) ? _views[index] : _views[0])->frame().size(); }

    /// The frame of a view, or where there is none, one estimated from its partner.
    Rect frameAt(int index, const Ref<View>& partner, Size partnerReference, Size ownReference) const
    {
        if (const auto view = viewAt(index))
            return view->frame();
        // With an origin of 10 and a spacing of 50, index 3 lies at 160 and index -1 at -40. A
        // partner 80 wide, with reference widths of 100 for this row and 50 for the other, gives a
        // width of 160.
        const Size size = partner->frame().size();
        return {_origin + _spacing * static_cast<float>(index),
                {size.width * ratio(ownReference.width, partnerReference.width),
                 size.height * ratio(ownReference.height, partnerReference.height)}};
    }

private:
    const std::vector<Ref<View>>& _views;
    Point _origin;
    Point _spacing;
};

} // namespace

CrossFadeView::CrossFadeView(const Ref<View>& startView, const Ref<View>& endView, const Rect& startFrame,
                             const Rect& endFrame)
    : View(startFrame), _startFrame(startFrame), _endFrame(endFrame)
{
    setStartView(startView);
    setEndView(endView);
}

// Without scaling, each view keeps the size of its own frame and the container only moves; with
// scaling, both fill the bounds and the container's transform does the rest.
void CrossFadeView::setScaleSize(bool scales)
{
    _scaleSize = scales;
    setAutoresizesSubviews(scales);
    if (_startView)
        _startView->setFrameSize(scales ? bounds().size() : _startFrame.size());
    if (_endView)
        _endView->setFrameSize(scales ? bounds().size() : _endFrame.size());
}

void CrossFadeView::animateToStartStateWithDurationCompletion(double duration, Completion completion)
{
    _animateTo(State::Start, {.duration = duration, .curve = AnimationCurve::Standard}, std::move(completion));
}

void CrossFadeView::animateToEndStateWithDurationCompletion(double duration, Completion completion)
{
    _animateTo(State::End, {.duration = duration, .curve = AnimationCurve::Standard}, std::move(completion));
}

void CrossFadeView::springAnimateToStartStateWithTimingFunctionCompletion(unsigned, Completion completion)
{
    _animateTo(State::Start, springOptions(), std::move(completion));
}

void CrossFadeView::springAnimateToEndStateWithTimingFunctionCompletion(unsigned, Completion completion)
{
    _animateTo(State::End, springOptions(), std::move(completion));
}

void CrossFadeView::springAnimateToStartStateWithTimingFunction(unsigned curve)
{
    springAnimateToStartStateWithTimingFunctionCompletion(curve, nullptr);
}

void CrossFadeView::springAnimateToEndStateWithTimingFunction(unsigned curve)
{
    springAnimateToEndStateWithTimingFunctionCompletion(curve, nullptr);
}

void CrossFadeView::haltAnimation()
{
    for (const Ref<View>& view : {Ref<View>(this), _startView, _endView}) {
        if (view)
            view->layer()->removeAllAnimations();
    }
}

std::string CrossFadeView::description() const
{
    return format("%@  / startView = %@ / endView = %@ / startFrame = %@ / endFrame = %@", View::description(),
                  _startView, _endView, _startFrame, _endFrame);
}

void CrossFadeView::_adopt(Ref<View>& slot, const Ref<View>& view)
{
    if (slot == view)
        return;
    if (slot && slot->superview() == this)
        slot->removeFromSuperview();
    slot = view;
    if (!view)
        return;
    addSubview(view);
    view->setFrame(bounds());
    view->setAutoresizingMask(Autoresizing::FlexibleSize);
}

void CrossFadeView::_setState(State state)
{
    const bool isStart = state == State::Start;
    const Rect target = isStart ? _startFrame : _endFrame;
    if (_scaleSize)
        scaleViewToFrame(this, target);
    else
        setFrameOrigin(target.origin());
    if (_startView)
        _startView->setAlpha(isStart ? 1 : 0);
    if (_endView)
        _endView->setAlpha(isStart ? 0 : 1);
}

void CrossFadeView::_animateTo(State state, const AnimationOptions& options, Completion completion)
{
    // Jumps to the opposite state first, so the whole transition plays even if the view was
    // already in the state asked for or halfway there.
    _setState(state == State::Start ? State::End : State::Start);
    animate(
        options, [&] { _setState(state); },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

void scaleViewToFrame(const Ref<View>& view, const Rect& frame)
{
    if (!view)
        return;
    const Size size = view->frame().size();
    // The current frame already includes the current transform, so the ratio is combined with it:
    // a view 100 wide shown at 200 and sent to 50 gets a further 0.25, or 0.5 in all. A zero
    // length keeps its scale.
    view->setTransform(
        view->transform().then(Transform::scale(ratio(frame.width, size.width), ratio(frame.height, size.height))));
    view->setCenter(frame.center());
}

// The result is what to add to an index in the first row to reach its partner in the second.
// Labels 9, 10, 11 against 10, 11, 12 give -1. Without a match, three labels in the first row give
// -3, which sets the rows end to end with no pairs.
int synchronizationOffsetForLabels(const std::vector<Ref<Label>>& first, const std::vector<Ref<Label>>& second)
{
    require(!first.empty() && !second.empty(), "A row of labels to synchronize is not empty");
    if (const auto ahead = indexOfText(second, first.front()->text()))
        return *ahead;
    return -indexOfText(first, second.front()->text()).value_or(static_cast<int>(first.size()));
}

std::vector<Ref<CrossFadeView>> createCrossFadeViewsFromViews(const std::vector<Ref<View>>& startViews,
                                                              const std::vector<Ref<View>>& endViews, int offset)
{
    const Row starts(startViews);
    const Row ends(endViews);
    // Both references come from the pair where the rows first overlap; with an offset of 2 that is
    // start 0 and end 2. They are copied before the loop starts resizing views.
    const Size startReference = starts.referenceSize(-offset);
    const Size endReference = ends.referenceSize(offset);

    std::vector<Ref<CrossFadeView>> fades;
    // Covers both rows: with an offset of 1, three starts and four ends, it runs from -1, where
    // only end 0 exists, to 2. A large negative offset can leave indexes with neither view, which
    // are skipped.
    for (int index = std::min(-offset, 0); index < std::max(starts.count(), ends.count() - offset); ++index) {
        const auto start = starts.viewAt(index);
        const auto end = ends.viewAt(index + offset);
        if (start || end) {
            // The frames are worked out as arguments, before the constructor resizes the views.
            fades.push_back(make<CrossFadeView>(start, end, starts.frameAt(index, end, endReference, startReference),
                                                ends.frameAt(index + offset, start, startReference, endReference)));
        }
    }
    return fades;
}

} // namespace vesprane
