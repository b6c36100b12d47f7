#pragma once

#include "platform/toolkit/views/Layer.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A layer whose view draws again each time that it is shown or hidden.
class ZvLazyDrawingLayer final : public Layer {
public:
    void didChangeValueForKey(std::string_view key) override;
};

} // namespace vesprane
