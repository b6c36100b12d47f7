#pragma once

#include "platform/foundation/Value.h"

#include <string>
#include <string_view>

namespace foundation {

/// One domain of the user's settings, shared by all of the user's processes. A light handle, usable from any thread.
/// A change is written at once and atomically, and never loses a key that another process wrote.
class Preferences {
public:
    /// A domain is named like "com.example.notes".
    explicit Preferences(std::string_view domain);

    /// The host application's own domain.
    static Preferences standard();

    /// Nothing for a key that is not set.
    Value value(std::string_view key) const;
    bool boolValue(std::string_view key, bool defaultValue = false) const;

    /// Nothing as the value removes the key.
    void setValue(std::string_view key, const Value& value) const;
    void removeValue(std::string_view key) const { setValue(key, {}); }

    /// Whether anything was ever stored in the domain.
    bool exists() const;

    /// Picks up what other processes wrote. False when a change of this process still cannot be written.
    bool synchronize() const;

private:
    std::string _domain;
};

} // namespace foundation
