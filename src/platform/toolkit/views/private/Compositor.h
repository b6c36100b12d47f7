#pragma once

#include "platform/toolkit/views/private/Scene.h"

namespace toolkit {

class View;

/// Keeps a bitmap equal to a view tree. It compares each frame's scene with the last and repaints where they differ,
/// so no setter has to know which pixels it affects.
class Compositor {
public:
    /// Answers the rectangles that were painted, in pixels.
    std::vector<Rect> render(View& root, float scale);

    /// Null before the first frame.
    const Ref<Bitmap>& frameBuffer() const { return _frameBuffer; }

private:
    Ref<Bitmap> _frameBuffer;
    Size _size;
    Scene _scene;
};

} // namespace toolkit
