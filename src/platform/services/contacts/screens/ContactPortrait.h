#pragma once

#include "platform/graphics/Image.h"
#include "platform/services/contacts/Contact.h"

namespace services {

/// The middle of the contact's photo as a square of that side; null without a photo that can be read.
Ref<Image> contactThumbnailImage(const Contact& contact, float side);
/// A disc with the photo, else with the initials, else with a silhouette.
Ref<Image> contactPortraitImage(const Contact& contact, float side);

} // namespace services
