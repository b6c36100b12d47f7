#pragma once

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A label that can strike its whole text through.
class ZvStrikethroughLabel : public Label {
public:
    using Label::Label;

    void setText(std::string_view text) override;

    bool drawsStrikethrough() const { return _drawsStrikethrough; }
    void setDrawsStrikethrough(bool draws);

private:
    bool _drawsStrikethrough = false;
};

} // namespace vesprane
