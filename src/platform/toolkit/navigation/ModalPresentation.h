#pragma once

#include "platform/toolkit/navigation/ViewController.h"

namespace toolkit {

class ModalContainerView;

/// One screen shown over another, from the moment it starts to enter until it has left. The covered screen owns it.
class ModalPresentation final : public Object {
public:
    using Completion = ViewController::Completion;

    /// Picks the style that suits the device and the screen to cover, which is `requester` or a container of it.
    static void present(const Ref<ViewController>& requester, const Ref<ViewController>& presented,
                        ModalTransition transition, Completion completion);

    ModalPresentation(const Ref<ViewController>& presenter, const Ref<ViewController>& presented,
                      ModalPresentationStyle style);

    Ref<ViewController> presenter() const { return _presenter.lock(); }
    Ref<ViewController> presented() const { return _presented; }
    bool isInContext() const { return _style == ModalPresentationStyle::CurrentContext; }
    /// Whether the presenter is out of sight, and so counts as having disappeared.
    bool coversPresenter() const { return _style != ModalPresentationStyle::FormSheet; }

    /// What the presented screen presents in turn goes with it.
    void dismiss(ModalTransition transition, Completion completion);

private:
    friend class ViewController;

    enum class Phase { Entering, Shown, Leaving, Gone };

    ~ModalPresentation() override;

    static ModalPresentationStyle _resolveStyle(ViewController& requester, ModalPresentationStyle style);
    static Ref<ViewController> _contextOf(Ref<ViewController> controller);
    static void _dismissPresentationsIn(ViewController& controller);
    void _enter(ModalTransition transition, Completion completion);
    void _install();
    void _run(ModalTransition transition, bool entering);
    void _finishTransition();
    void _contentSizeDidChange();

    Weak<ViewController> _presenter;
    const Ref<ViewController> _presented;
    const ModalPresentationStyle _style;
    Ref<ModalContainerView> _container;
    Phase _phase = Phase::Entering;
    Completion _completion;
};

} // namespace toolkit
