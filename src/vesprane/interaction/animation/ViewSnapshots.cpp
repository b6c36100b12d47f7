/*
 * Draws a view's layer into an image and wraps a cropped part of that image in an image view. The
 * functions build on one another: a snapshot asks for an image view, which asks for a captured
 * image.
 */
#include "vesprane/interaction/animation/ViewSnapshots.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"

namespace vesprane {

Ref<Image> captureImageFromView(const Ref<View>& view, bool opaque)
{
    if (!view)
        return nullptr;
    const bool wasHidden = view->isHidden();
    // A hidden view is shown just for the drawing and gets its old state back below.
    view->setHidden(false);
    view->layoutIfNeeded();
    const Size size = view->bounds().size();
    const auto draw = [&](Context& context) {
        if (opaque) {
            context.setFillColor(Color::white());
            context.fillRect({{}, size});
        }
        view->layer()->renderInContext(context);
    };
    const auto image = Image::createByDrawing(size, draw, opaque);
    view->setHidden(wasHidden);
    return image;
}

Ref<ImageView> createImageViewFromImage(const Ref<Image>& image, const Rect& rect)
{
    if (!image)
        return nullptr;
    const auto imageView = make<ImageView>(rect);
    imageView->setImage(image->cropped(rect));
    return imageView;
}

Ref<ImageView> createImageViewFromView(const Ref<View>& view, const Rect& rect, bool opaque)
{
    return createImageViewFromImage(captureImageFromView(view, opaque), rect);
}

Ref<View> createSnapshotFromView(const Ref<View>& view, const Rect& rect, bool opaque)
{
    if (!view)
        return nullptr;
    view->setNeedsDisplay();
    // The picture starts at zero, but the bounds may not: with a bounds origin of (0, 200), a
    // rectangle at (0, 250) is found at (0, 50) in the picture.
    const auto snapshot = createImageViewFromView(view, rect.offsetBy(-view->bounds().origin()), opaque);
    // Replaces the frame that came from the cropped rectangle.
    snapshot->setFrame(view->bounds());
    return snapshot;
}

} // namespace vesprane
