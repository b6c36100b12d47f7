/*
 * Hands out the small pictures by two routes. Birthday and answer pictures pass through
 * tintedImage, which paints a named image in a system colour and keeps the result in a map shared
 * through the current Environment. The Facebook pictures and the declined dots and pattern are
 * fetched by name in their own colours and are not kept here. The two status functions at the end
 * only choose among the others.
 */
#include "vesprane/core/colors/StatusImages.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "vesprane/core/colors/ImageOperations.h"

#include <map>

namespace vesprane {

namespace {

// The key holds a view and not a copy of the name, so the characters must outlive the map; string
// literals do. The tint is part of the key because one name is used in two colours.
struct TintedImages {
    std::map<std::pair<std::string_view, std::uint32_t>, Ref<Image>> byNameAndTint;
};

/// `name` is a literal.
Ref<Image> tintedImage(std::string_view name, const Color& tint)
{
    // On the first request operator[] inserts an empty Ref, and the reference lets the next lines
    // fill that entry in place without a second lookup.
    Ref<Image>& image = Environment::current().shared<TintedImages>().byNameAndTint[{name, tint.hexValue()}];
    // Painting happens only while the entry is empty. If it yields nothing, the entry stays empty
    // and the next call tries again.
    if (!image)
        image = CalPaintImageWithColor(Image::named(name), tint);
    return image;
}

} // namespace

Ref<Image> BirthdayImage()
{
    return tintedImage("birthday_gift", Color::systemRed());
}

Ref<Image> BirthdayPhoneSmallImage()
{
    return tintedImage("birthday_week", Color::systemRed());
}

Ref<Image> BirthdayTavloDayViewImage()
{
    return tintedImage("present_day", Color::systemRed());
}

Ref<Image> BirthdayTavloWeekViewImage()
{
    return tintedImage("present_week", Color::systemRed());
}

Ref<Image> BirthdayTavloMonthViewImage()
{
    return tintedImage("present_month", Color::systemRed());
}

Ref<Image> FacebookImage()
{
    return Image::named("facebook_other");
}

Ref<Image> FacebookTavloDayViewImage()
{
    return Image::named("facebook_day");
}

Ref<Image> FacebookTavloWeekViewImage()
{
    return Image::named("facebook_week");
}

Ref<Image> FacebookTavloMonthViewImage()
{
    return Image::named("facebook_month");
}

Ref<Image> DeclinedColorDotImage()
{
    return Image::named("DeclinedColorDot");
}

Ref<Image> DeclinedColorDotImageHighlighted()
{
    return Image::named("DeclinedColorDotHighlighted");
}

Ref<Image> DeclinedEventBackgroundPattern()
{
    return Image::named("DeclinedBackgroundPattern");
}

Ref<Image> SmallAcceptedImage()
{
    return tintedImage("accept_small", Color::systemGreen());
}

Ref<Image> SmallDeclinedImage()
{
    return tintedImage("decline_small", Color::systemRed());
}

Ref<Image> SmallTentativeImage()
{
    return tintedImage("maybe_small", Color::systemOrange());
}

Ref<Image> SmallPendingImage()
{
    // Same picture as SmallTentativeImage, told apart by gray instead of orange; the two are
    // separate entries in the map.
    return tintedImage("maybe_small", Color::systemGray());
}

Ref<Image> AcceptedImage()
{
    return tintedImage("accepted", Color::systemGreen());
}

Ref<Image> DeclinedImage()
{
    return tintedImage("declined", Color::systemRed());
}

Ref<Image> TentativeImage()
{
    return tintedImage("maybe", Color::systemOrange());
}

Ref<Image> PendingImage()
{
    return tintedImage("maybe", Color::systemGray());
}

Ref<Image> ImageForParticipantStatus(ParticipantStatus status)
{
    switch (status) {
    case ParticipantStatus::Accepted: return AcceptedImage();
    case ParticipantStatus::Declined: return DeclinedImage();
    case ParticipantStatus::Tentative: return TentativeImage();
    default: return PendingImage();
    }
}

Ref<Image> SmallImageForParticipantStatus(ParticipantStatus status)
{
    switch (status) {
    case ParticipantStatus::Accepted: return SmallAcceptedImage();
    case ParticipantStatus::Declined: return SmallDeclinedImage();
    case ParticipantStatus::Tentative: return SmallTentativeImage();
    default: return SmallPendingImage();
    }
}

} // namespace vesprane
