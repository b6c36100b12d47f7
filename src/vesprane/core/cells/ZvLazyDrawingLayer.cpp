/*
 * Asks for a redraw at each reported change of the hidden key.
 */
#include "vesprane/core/cells/ZvLazyDrawingLayer.h"

namespace vesprane {

void ZvLazyDrawingLayer::didChangeValueForKey(std::string_view key)
{
    if (key == "hidden")
        setNeedsDisplay();
    Layer::didChangeValueForKey(key);
}

} // namespace vesprane
