/*
 * Serves one constant table, built on the first call and shared by later ones, so callers may keep
 * the returned reference.
 */
#include "platform/tallix/objects/SymbolicColors.h"

namespace tallix {

const std::map<std::string, std::string>& ZvSymbolicColorToRGBMapping()
{
    static const std::map<std::string, std::string> colors{
        {kSymbolicColorRed, "#EE3B55"},   {kSymbolicColorOrange, "#F7921C"}, {kSymbolicColorYellow, "#F2C614"},
        {kSymbolicColorGreen, "#52C043"}, {kSymbolicColorBlue, "#239BEE"},   {kSymbolicColorPurple, "#B565D8"},
        {kSymbolicColorBrown, "#A07C55"},
    };
    return colors;
}

} // namespace tallix
