#pragma once

#include "platform/toolkit/views/InterfaceOrientation.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

class ViewController;

/// The order of overlays, from back to front. Within a level, the latest is in front.
enum class OverlayLevel { Modal, InputView, Dialog };

/// The root of the view tree: the root controller's view, and overlays in front of it. Its coordinates are the
/// screen's as the user holds it, so a rotation only changes its size.
class Window final : public View {
public:
    explicit Window(const Rect& frame);
    ~Window() override;

    const Ref<ViewController>& rootViewController() const { return _rootViewController; }
    /// The controller's view fills the application frame.
    void setRootViewController(const Ref<ViewController>& controller);

    /// Makes the view fill the window, in front of the root view. It leaves by `removeFromSuperview`. With no first
    /// responder inside it, keys go to the frontmost modal or dialog overlay.
    void addOverlay(const Ref<View>& view, OverlayLevel level);

    /// The bounds without the status bar.
    Rect applicationFrame() const;
    float statusBarHeight() const { return _statusBarHeight; }
    InterfaceOrientation orientation() const { return _orientation; }
    bool isRotating() const { return _rotating; }

private:
    friend class Application;
    friend class View;

    struct Overlay {
        Weak<View> view;
        OverlayLevel level;
    };

    void _setScreen(Size size, InterfaceOrientation orientation);
    void _setStatusBarHeight(float height);
    void _resize(Size size);
    Ref<View> _frontOverlay() const;
    Ref<View> _rootView() const;

    Ref<ViewController> _rootViewController;
    std::vector<Overlay> _overlays;
    InterfaceOrientation _orientation = InterfaceOrientation::Portrait;
    float _statusBarHeight = 0;
    bool _rotating = false;
    bool _needsFrame = true;
};

} // namespace toolkit
