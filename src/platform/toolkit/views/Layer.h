#pragma once

#include "platform/graphics/Image.h"
#include "platform/toolkit/animation/LayerAnimation.h"

#include <string_view>
#include <vector>

namespace graphics {
class Context;
}

namespace toolkit {

class BackingStore;
class View;
struct RunningAnimation;

/// How an image fills a layer of another size. A view's own drawing is made again whenever its size changes; `Redraw`
/// asks the same of a view that supplies its contents in `displayLayer`.
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    TopLeft = 9
};

/// The animatable values of a layer.
struct LayerState {
    Point position;
    Rect bounds;
    Transform transform;
    float opacity = 1;
    Color backgroundColor = Color::clear();
    float shadowOpacity = 0;
};

/// What the compositor shows of a view: its place, its decoration, its cached drawing and its running animations.
/// From back to front: shadow, background, contents, subviews, border.
class Layer : public Object {
public:
    Layer();
    ~Layer() override;

    /// The values as they were last set, and as they are on screen now.
    const LayerState& model() const { return _model; }
    LayerState presentation() const;

    bool isHidden() const { return _hidden; }
    bool isOpaque() const { return _opaque; }

    float cornerRadius() const { return _cornerRadius; }
    /// Rounds the background, the border and the shadow; contents and subviews too when the view clips.
    void setCornerRadius(float radius);
    void setBorderWidth(float width);
    void setBorderColor(const Color& color);

    /// The shadow is that of the rounded bounds.
    float shadowOpacity() const { return _model.shadowOpacity; }
    void setShadowOpacity(float opacity);
    const Color& shadowColor() const { return _shadowColor; }
    void setShadowColor(const Color& color);
    float shadowRadius() const { return _shadowRadius; }
    void setShadowRadius(float radius);
    Size shadowOffset() const { return _shadowOffset; }
    void setShadowOffset(Size offset);

    /// While on, the default, the layer and its subviews fade as one picture rather than each on its own.
    bool allowsGroupOpacity() const { return _allowsGroupOpacity; }
    void setAllowsGroupOpacity(bool allows);

    /// An image shown instead of the view's own drawing, placed by the content mode.
    const Ref<Image>& contents() const { return _contents; }
    void setContents(const Ref<Image>& contents);

    /// The view is asked to display before the next frame in which it is visible.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return _needsDisplay; }
    void displayIfNeeded();

    /// Starts the animation, in place of one with the same key. View animations use the keys "position", "bounds",
    /// "transform", "opacity" and "backgroundColor".
    void addAnimationForKey(const Ref<LayerAnimation>& animation, std::string_view key);
    Ref<LayerAnimation> animationForKey(std::string_view key) const;
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations();
    bool hasAnimations() const;

    /// Draws the model values of the view and its subviews, with the corner of the bounds at the context's origin.
    void renderInContext(Context& context);

    /// Called after "hidden" has changed.
    virtual void didChangeValueForKey(std::string_view key);

private:
    friend class Animator;
    friend class SceneBuilder;
    friend class View;

    void _setNeedsFrame() const;
    void _setModel(KeyPath keyPath, const AnimationValue& value);
    template <class Value>
    void _set(Value& field, const Value& value);

    View* _view = nullptr;
    LayerState _model;
    bool _hidden = false;
    bool _opaque = true;
    bool _masksToBounds = false;
    bool _allowsGroupOpacity = true;
    bool _needsDisplay = true;
    ContentMode _contentMode = ContentMode::ScaleToFill;
    float _cornerRadius = 0;
    float _borderWidth = 0;
    Color _borderColor = Color::black();
    Color _shadowColor = Color::black();
    float _shadowRadius = 3;
    Size _shadowOffset{0, -3};
    Ref<Image> _contents;
    std::unique_ptr<BackingStore> _backingStore;
    std::vector<RunningAnimation> _animations;
    std::uint64_t _identity;
};

} // namespace toolkit
