/*
 * Turns requests for shared table artwork into one fixed color and images looked up by name on
 * each call.
 */
#include "platform/toolkit/tables/TableAppearance.h"

namespace toolkit {

Color tableSelectionColor()
{
    return Color::hex(0xDADBDF);
}

Ref<Image> tableSectionHeaderBackgroundImage(bool opaque)
{
    return Image::named(opaque ? "table-section-header-opaque" : "table-section-header");
}

Ref<Image> tableSelectionBackgroundImage()
{
    return Image::named("table-selection");
}

} // namespace toolkit
