#include "platform/graphics/TextLayout.h"

#include <gtest/gtest.h>

namespace {

/// Empties the font libraries' caches after the last test, so that every leak that is reported is a real one.
class ReleaseTextResources final : public testing::Environment {
    void TearDown() override { graphics::releaseTextResources(); }
};

const auto* const registration = testing::AddGlobalTestEnvironment(std::make_unique<ReleaseTextResources>().release());

} // namespace
