#pragma once

#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/private/Scene.h"

namespace toolkit {

class View;

/// Keeps a bitmap equal to a view tree. It compares each frame's scene with the last and repaints where they differ,
/// so no setter has to know which pixels it affects. Where a scroll has only moved the content of a view by whole
/// pixels, it moves those pixels instead, and paints only what came into view or changed.
class Compositor {
public:
    /// Answers the rectangles that changed, painted or moved, in pixels.
    std::vector<Rect> render(View& root, float scale);
    /// The next frame is painted whole, as if there had been none before.
    void setNeedsFullRepaint() { _needsFullRepaint = true; }
    /// What the last frame moved rather than painted.
    const std::vector<MovedPixels>& moves() const { return _moves; }

    /// Null before the first frame.
    const Ref<Bitmap>& frameBuffer() const { return _frameBuffer; }

private:
    Ref<Bitmap> _frameBuffer;
    Size _size;
    Scene _scene;
    std::vector<MovedPixels> _moves;
    bool _needsFullRepaint = false;
};

} // namespace toolkit
