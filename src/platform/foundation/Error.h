#pragma once

#include <string>

namespace foundation {

/// A failure that a caller can meet. An operation that only succeeds or fails returns `std::optional<Error>`.
struct Error {
    std::string domain;
    int code = 0;
    std::string localizedDescription;

    /// Domain, code and text in one line, for logs.
    std::string description() const { return domain + " " + std::to_string(code) + ": " + localizedDescription; }

    bool operator==(const Error&) const = default;
};

} // namespace foundation
