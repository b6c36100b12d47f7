/*
 * Tells landscape from portrait, and whether a mask allows an orientation; Unknown is neither
 * landscape nor portrait.
 */
#pragma once

namespace toolkit {

enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

/// A set of orientations, with the bit of each at its number.
enum class InterfaceOrientationMask : unsigned { Portrait = 2, Landscape = 24, AllButUpsideDown = 26, All = 30 };

constexpr bool isLandscape(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::LandscapeRight || orientation == InterfaceOrientation::LandscapeLeft;
}

constexpr bool isPortrait(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::Portrait || orientation == InterfaceOrientation::PortraitUpsideDown;
}

// Shifts the mask right by the orientation's number and reads the lowest bit. Landscape is 24,
// binary 11000: LandscapeRight (3) leaves 11, so it is contained; Portrait (1) leaves 1100, so it
// is not. Unknown reads bit 0, which no named mask sets.
constexpr bool contains(InterfaceOrientationMask mask, InterfaceOrientation orientation)
{
    return (static_cast<unsigned>(mask) >> static_cast<unsigned>(orientation) & 1U) != 0;
}

} // namespace toolkit
