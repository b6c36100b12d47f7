#pragma once

#include "platform/toolkit/input/Responder.h"
#include "platform/toolkit/views/Layer.h"

#include <string>

namespace toolkit {

class GestureRecognizer;
class Window;

/// Which of a view's margins and sides take up a change of its superview's size.
enum class Autoresizing : unsigned {
    None = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
    FlexibleSize = FlexibleWidth | FlexibleHeight,
};

constexpr Autoresizing operator|(Autoresizing a, Autoresizing b)
{
    return static_cast<Autoresizing>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// A side of an intrinsic size on which the view has no opinion.
constexpr float kNoIntrinsicMetric = -1;

/// What the controller of a view hears from it. An owner that is a `Responder` follows its view in the chain.
class ViewOwner {
public:
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void viewWillMoveToWindow(const Ref<Window>&) {}
    virtual void viewDidMoveToWindow(const Ref<Window>&) {}

protected:
    ~ViewOwner() = default;
};

/// A rectangle of the screen that draws, holds subviews and receives touches.
class View : public Responder {
public:
    explicit View(const Rect& frame = {});
    ~View() override;

    const Ref<Layer>& layer() const { return _layer; }
    Ref<ViewOwner> owner() const { return _owner.lock(); }
    void setOwner(Weak<ViewOwner> owner) { _owner = std::move(owner); }
    Ref<Responder> nextResponder() const override;
    std::string description() const override;

    // Geometry

    /// In the superview's coordinates; under a transform, the box around the transformed bounds.
    Rect frame() const;
    /// Does not go through `setBounds`: override `boundsDidChange` to hear of both.
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    Rect bounds() const { return _layer->_model.bounds; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return _layer->_model.position; }
    void setCenter(Point center);
    /// Applied about the centre.
    Transform transform() const { return _layer->_model.transform; }
    void setTransform(const Transform& transform);

    /// A null view stands for the window.
    Point convertPointToView(Point point, const Ref<View>& view) const;
    Point convertPointFromView(Point point, const Ref<View>& view) const;
    Rect convertRectToView(const Rect& rect, const Ref<View>& view) const;
    Rect convertRectFromView(const Rect& rect, const Ref<View>& view) const;

    // Hierarchy

    Ref<View> superview() const { return _superview; }
    /// From back to front. This is a copy, so a loop over it may add and remove views.
    std::vector<Ref<View>> subviews() const { return _subviews; }
    Ref<Window> window() const;
    /// A view that has another parent leaves it without being sent `removeFromSuperview`. Null is ignored.
    virtual void addSubview(const Ref<View>& view);
    void insertSubviewAtIndex(const Ref<View>& view, std::size_t index);
    void insertSubviewAboveSubview(const Ref<View>& view, const Ref<View>& sibling);
    void insertSubviewBelowSubview(const Ref<View>& view, const Ref<View>& sibling);
    void bringSubviewToFront(const Ref<View>& view);
    void sendSubviewToBack(const Ref<View>& view);
    virtual void removeFromSuperview();
    /// Also true for the view itself.
    bool isDescendantOfView(const Ref<View>& view) const;
    /// The nearest view above this one that is a `T`.
    template <class T>
    Ref<T> enclosing() const
    {
        for (View* view = _superview; view; view = view->_superview) {
            if (auto* match = dynamic_cast<T*>(view))
                return match;
        }
        return nullptr;
    }

    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    /// This view or the first descendant, depth first, with the tag.
    Ref<View> viewWithTag(int tag);

    virtual void willMoveToSuperview(const Ref<View>&) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const Ref<Window>&) {}
    virtual void didMoveToWindow() {}

    // Layout

    Autoresizing autoresizingMask() const { return _autoresizingMask; }
    void setAutoresizingMask(Autoresizing mask) { _autoresizingMask = mask; }
    bool autoresizesSubviews() const { return _autoresizesSubviews; }
    void setAutoresizesSubviews(bool autoresizes) { _autoresizesSubviews = autoresizes; }
    /// A change of size, and adding or removing a subview, ask for layout on their own.
    virtual void setNeedsLayout();
    bool needsLayout() const { return _needsLayout; }
    bool isLayingOut() const { return _layingOut; }
    /// Lays out what is marked in this view and below it now.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    virtual void sizeToFit();
    virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }

    // Appearance

    bool isHidden() const { return _layer->_hidden; }
    virtual void setHidden(bool hidden);
    float alpha() const { return _layer->_model.opacity; }
    void setAlpha(float alpha);
    /// A hint for the view's own drawing. What lies behind shows wherever background and drawing leave a gap.
    bool isOpaque() const { return _layer->_opaque; }
    virtual void setOpaque(bool opaque);
    /// Clear by default.
    Color backgroundColor() const { return _layer->_model.backgroundColor; }
    virtual void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return _layer->_masksToBounds; }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return _layer->_contentMode; }
    void setContentMode(ContentMode mode);
    /// The colour of all that can be tapped: the view's own, or else its superview's.
    Color tintColor() const;
    void setTintColor(const std::optional<Color>& color);
    /// A tint that the view's owner lends it for a while. It stands above the view's own tint, which is back once the
    /// loan ends with nothing.
    void setLentTintColor(const std::optional<Color>& color);
    /// Sent when the tint in effect changes. By default the view is drawn again.
    virtual void tintColorDidChange();

    virtual void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    /// Asked when the layer needs content. An override sets the layer's contents; by default `drawRect` is used.
    virtual void displayLayer(Layer& layer);
    /// A still picture of the view and its subviews at the screen's scale, of the bounds or a rectangle of them.
    Ref<Image> snapshotImage(const std::optional<Rect>& rect = std::nullopt);

    /// The words that this view itself shows, or that name it if it shows only a picture; one line for each text.
    virtual std::string visibleText() const { return _accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { _accessibilityLabel = std::move(label); }

    // Input

    bool isUserInteractionEnabled() const { return _userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { _userInteractionEnabled = enabled; }
    /// For a plain view this is the interaction flag.
    virtual bool isEnabled() const { return _userInteractionEnabled; }
    virtual void setEnabled(bool enabled) { _userInteractionEnabled = enabled; }
    virtual bool pointInsideWithEvent(Point point, const TouchEvent& event) const;
    /// The frontmost view, from this one down, that is visible, interactive and holds the point.
    virtual Ref<View> hitTestWithEvent(Point point, const TouchEvent& event);

    void addGestureRecognizer(const Ref<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const Ref<GestureRecognizer>& recognizer);
    const std::vector<Ref<GestureRecognizer>>& gestureRecognizers() const { return _gestureRecognizers; }
    /// Asked of the touched view and of the recognizer's own view before a gesture begins. A control refuses the
    /// taps of its ancestors here, and a view that is dragged itself refuses their pans.
    virtual bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>&) { return true; }

    /// Makes the first responder resign if it is this view or lies inside it; false when it refuses.
    bool endEditing();
    /// Scrolls the scroll views above this view until the rectangle shows, clear of the keyboard.
    void revealRect(const Rect& rect, bool animated);

protected:
    /// For a view with a layer class of its own.
    View(const Rect& frame, Ref<Layer> layer);

    /// Sent after the size or the origin of the bounds has changed, by whichever setter, and after autoresizing.
    virtual void boundsDidChange(const Rect& /*oldBounds*/) {}
    /// Shows a view in front of the subviews without making it one: it takes no touches and does not scroll.
    void addOrnament(const Ref<View>& view);

private:
    friend class Application;
    friend class BackingStore;
    friend class Layer;
    friend class SceneBuilder;
    friend class Window;

    /// Draws the part `rect` of the view over its background; the result is cached until `setNeedsDisplay`. A very
    /// tall view is asked band by band as it comes into sight. There is nothing to inherit, so this is private.
    virtual void drawRect(Context& context, const Rect& rect);

    void _setGeometry(Point center, const Rect& bounds);
    void _autoresize(Size oldParentSize, Size newParentSize);
    Transform _transformToAncestor(const View* ancestor) const;
    static Transform _transformBetween(const View* source, const View* target);
    bool _isInside(const View* ancestor) const;
    void _unlink();
    void _subviewsDidChange();
    std::size_t _indexAmongOthers(const Ref<View>& sibling, const Ref<View>& moving) const;
    void _moveToSuperview(View* parent, std::size_t index);
    void _announceWillMoveToWindow(const Ref<Window>& window);
    void _announceDidMoveToWindow();
    void _setWindow(Window* window);
    void _announceTintColor();
    void _markPathForLayout();
    void _layOutSelf();
    void _setNeedsFrame() const;

    Ref<Layer> _layer;
    View* _superview = nullptr;
    Window* _window = nullptr;
    std::vector<Ref<View>> _subviews;
    std::vector<Ref<View>> _ornaments;
    std::vector<Ref<GestureRecognizer>> _gestureRecognizers;
    Weak<ViewOwner> _owner;
    /// The frame as it was set, so that it reads back without rounding errors.
    Rect _untransformedFrame;
    std::optional<Color> _tintColor;
    std::optional<Color> _lentTintColor;
    std::string _accessibilityLabel;
    int _tag = 0;
    Autoresizing _autoresizingMask = Autoresizing::None;
    bool _autoresizesSubviews = true;
    bool _userInteractionEnabled = true;
    bool _needsLayout = true;
    bool _descendantNeedsLayout = false;
    bool _layingOut = false;
    bool _drawsNothing = false;
};

} // namespace toolkit
