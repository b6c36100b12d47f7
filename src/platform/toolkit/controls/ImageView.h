#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

/// Shows an image, or a sequence of them in a loop, placed by the content mode. It takes no touches.
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = {});
    /// As large as the image.
    explicit ImageView(const Ref<Image>& image);

    const Ref<Image>& image() const { return _image; }
    /// Keeps the frame, and asks the superview for layout when the image has another size.
    void setImage(const Ref<Image>& image);
    /// Shown, if there is one, while the view is highlighted.
    const Ref<Image>& highlightedImage() const { return _highlightedImage; }
    void setHighlightedImage(const Ref<Image>& image);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

    const std::vector<Ref<Image>>& animationImages() const { return _animationImages; }
    void setAnimationImages(std::vector<Ref<Image>> images);
    /// The seconds of one round; with 0, thirty images are shown in a second.
    double animationDuration() const { return _animationDuration; }
    void setAnimationDuration(double seconds);
    /// The sequence costs nothing while the view is in no window.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return _animating && !_animationImages.empty(); }

    /// The image's size; none without an image.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void didMoveToWindow() override;

private:
    void _restartTimer();
    void _showCurrentImage();

    Ref<Image> _image;
    Ref<Image> _highlightedImage;
    std::vector<Ref<Image>> _animationImages;
    double _animationDuration = 0;
    std::size_t _animationStep = 0;
    Subscription _timer;
    bool _highlighted = false;
    bool _animating = false;
};

} // namespace toolkit
