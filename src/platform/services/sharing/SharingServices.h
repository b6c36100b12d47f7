#pragma once

#include "platform/foundation/Object.h"
#include "platform/services/Prelude.h"

#include <string>
#include <vector>

namespace services {

enum class ActivityType { Message, Mail, CopyToPasteboard, PostToFacebook, PostToTwitter, PostToWeibo };

/// What is handed to one way of sharing, in plain text.
struct Activity {
    ActivityType type;
    /// For mail only.
    std::string subject;
    std::string body;
};

/// The ways in which the device can share a text. Unless a host sets its own, copying goes to the clipboard, and mail
/// and messages are opened as links, which the system hands to the user's applications.
class SharingServices : public Object {
public:
    struct Offer {
        ActivityType type;
        std::string title;
        /// Of an image in the bundle; empty for none.
        std::string imageName;
    };

    static Ref<SharingServices> shared();
    static void setShared(const Ref<SharingServices>& services);

    virtual std::vector<Offer> offers() const;
    /// False when nothing took the activity.
    virtual bool perform(const Activity& activity);
};

} // namespace services
