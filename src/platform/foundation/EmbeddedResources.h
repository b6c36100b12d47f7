#pragma once

#include <span>
#include <string_view>

namespace foundation {

/// A file of `resources/`, compiled into the library.
struct EmbeddedResource {
    std::string_view path;
    std::string_view contents;
};

/// Every resource, ordered by path. The build writes the definition.
std::span<const EmbeddedResource> embeddedResources();

} // namespace foundation
