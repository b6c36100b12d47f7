#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/tallix/Types.h"

namespace tallix {

/// A person as the store knows one: a participant, a sharee or the sender of a notification.
class ZvIdentityProtocol {
public:
    virtual ~ZvIdentityProtocol() = default;

    virtual std::optional<std::string> name() const = 0;
    /// Empty when it is not known.
    virtual std::string emailAddress() const = 0;
    virtual std::optional<Url> URL() const { return std::nullopt; }
};

} // namespace tallix
