#pragma once

#include "platform/graphics/Image.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

// The small pictures that mark an event's kind or a person's answer. Each is made once and kept.
namespace vesprane {

Ref<Image> BirthdayImage();
Ref<Image> BirthdayPhoneSmallImage();
Ref<Image> BirthdayTavloDayViewImage();
Ref<Image> BirthdayTavloWeekViewImage();
Ref<Image> BirthdayTavloMonthViewImage();

Ref<Image> FacebookImage();
Ref<Image> FacebookTavloDayViewImage();
Ref<Image> FacebookTavloWeekViewImage();
Ref<Image> FacebookTavloMonthViewImage();

Ref<Image> DeclinedColorDotImage();
Ref<Image> DeclinedColorDotImageHighlighted();
Ref<Image> DeclinedEventBackgroundPattern();

Ref<Image> SmallAcceptedImage();
Ref<Image> SmallDeclinedImage();
Ref<Image> SmallTentativeImage();
Ref<Image> SmallPendingImage();

Ref<Image> AcceptedImage();
Ref<Image> DeclinedImage();
Ref<Image> TentativeImage();
Ref<Image> PendingImage();

/// Every status but accepted, declined and tentative shows as pending.
Ref<Image> ImageForParticipantStatus(ParticipantStatus status);
Ref<Image> SmallImageForParticipantStatus(ParticipantStatus status);

} // namespace vesprane
