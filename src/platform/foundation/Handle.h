#pragma once

#include <memory>

namespace foundation {

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// Owns a C handle that `release` gives back.
template <class T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

} // namespace foundation
