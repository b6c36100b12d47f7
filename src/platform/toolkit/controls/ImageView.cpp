#include "platform/toolkit/controls/ImageView.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/animation/FrameClock.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr double kDefaultImageInterval = 1.0 / 30;

Size sizeOf(const Ref<Image>& image)
{
    return image ? image->size() : Size();
}

} // namespace

ImageView::ImageView(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Ref<Image>& image) : ImageView(Rect({}, sizeOf(image)))
{
    setImage(image);
}

void ImageView::setImage(const Ref<Image>& image)
{
    if (const auto parent = superview(); parent && sizeOf(image) != sizeOf(_image))
        parent->setNeedsLayout();
    _image = image;
    _showCurrentImage();
}

void ImageView::setHighlightedImage(const Ref<Image>& image)
{
    _highlightedImage = image;
    _showCurrentImage();
}

void ImageView::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    _showCurrentImage();
}

void ImageView::setAnimationImages(std::vector<Ref<Image>> images)
{
    _animationImages = std::move(images);
    _restartTimer();
}

void ImageView::setAnimationDuration(double seconds)
{
    _animationDuration = seconds;
    _restartTimer();
}

void ImageView::startAnimating()
{
    if (std::exchange(_animating, true))
        return;
    _animationStep = 0;
    _restartTimer();
}

void ImageView::stopAnimating()
{
    _animating = false;
    _restartTimer();
}

Size ImageView::sizeThatFits(Size) const
{
    return sizeOf(_image || _animationImages.empty() ? _image : _animationImages.front());
}

void ImageView::didMoveToWindow()
{
    _restartTimer();
}

void ImageView::_restartTimer()
{
    _timer.cancel();
    if (isAnimating() && window()) {
        const double interval = _animationDuration > 0
                                    ? _animationDuration / static_cast<double>(_animationImages.size())
                                    : kDefaultImageInterval;
        _timer = RunLoop::main().every(std::max(interval, kFrameInterval), weakly(this, [this] {
                                           ++_animationStep;
                                           _showCurrentImage();
                                       }));
    }
    _showCurrentImage();
}

void ImageView::_showCurrentImage()
{
    if (isAnimating())
        layer()->setContents(_animationImages[_animationStep % _animationImages.size()]);
    else
        layer()->setContents(_highlighted && _highlightedImage ? _highlightedImage : _image);
}

} // namespace toolkit
