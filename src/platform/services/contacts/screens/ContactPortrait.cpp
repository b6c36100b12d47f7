/*
 * Draws contact pictures at a requested size. The portrait asks for the square thumbnail first and
 * falls back to initials, then to a silhouette, all clipped to the same disc.
 */
#include "platform/services/contacts/screens/ContactPortrait.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/TextLayout.h"

namespace services {

namespace {

constexpr float kInitialsShare = 0.4f;

std::string initialsOf(const Contact& contact)
{
    std::string initials;
    // Cuts at a grapheme boundary, not after one byte, so an accented or combined character stays
    // whole. An empty name adds nothing, and two empty names give an empty result.
    for (const std::string& name : {contact.firstName, contact.lastName})
        initials += name.substr(0, nextGraphemeBoundary(name, 0));
    return uppercased(initials);
}

} // namespace

Ref<Image> contactThumbnailImage(const Contact& contact, float side)
{
    if (contact.thumbnail.empty())
        return nullptr;
    const auto photo = Image::createFromData(std::string(contact.thumbnail.begin(), contact.thumbnail.end()));
    if (!photo || photo->size().isEmpty())
        return nullptr;

    const Size size = photo->size();
    // Scales the shorter edge to the full side and lets the longer one overhang. A 200 by 100
    // photo for side 50 gets scale 0.5 and is drawn 100 by 50, losing 25 at the left and right.
    const float scale = side / std::min(size.width, size.height);
    return Image::createByDrawing({side, side}, [&](Context& context) {
        context.drawImage(photo, Rect::centeredAt({side / 2, side / 2}, {size.width * scale, size.height * scale}));
    });
}

Ref<Image> contactPortraitImage(const Contact& contact, float side)
{
    const Rect disc(0, 0, side, side);
    const auto photo = contactThumbnailImage(contact, side);
    const std::string initials = initialsOf(contact);

    return Image::createByDrawing(disc.size(), [&](Context& context) {
        context.clipToRect(disc, side / 2);
        context.setFillColor(Color::placeholderText());
        context.fillRect(disc);
        // The silhouette is needed only when there is neither a photo nor an initial.
        if (photo || initials.empty()) {
            context.drawImage(photo ? photo : Image::named("contact-silhouette"), disc);
            return;
        }
        const Font font = Font::system(side * kInitialsShare, FontWeight::Medium);
        context.setFillColor(Color::white());
        drawText(context, initials, font, Rect::centeredAt(disc.center(), measureText(initials, font)).origin());
    });
}

} // namespace services
