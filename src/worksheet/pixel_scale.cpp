/*
 * Rounds twips to whole screen pixels using each axis's twips per pixel, taken as 1440 / dpi; 96
 * dpi gives 15. A dpi of zero or less keeps the default of 15.
 */
#include "worksheet/pixel_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tabulo {

namespace {

int roundToPixels(double twips, double twipsPerPixel)
{
    // A scale that is not positive (NaN included), or a length that is not finite, gives 0 instead
    // of dividing.
    if (!(twipsPerPixel > 0) || !std::isfinite(twips))
        return 0;
    const double pixels = std::round(twips / twipsPerPixel);
    // Half the largest int, so that sums of a few pixel counts stay ints.
    constexpr int kHalfLargest = std::numeric_limits<int>::max() / 2;
    constexpr auto limit = static_cast<double>(kHalfLargest);
    return static_cast<int>(std::clamp(pixels, -limit, limit));
}

}  // namespace

PixelScale PixelScale::fromDpi(double dpiX, double dpiY)
{
    PixelScale scale;
    if (dpiX > 0)
        scale.twipsPerPixelX = 1440.0 / dpiX;
    if (dpiY > 0)
        scale.twipsPerPixelY = 1440.0 / dpiY;
    return scale;
}

int PixelScale::toPixelsX(double twips) const
{
    return roundToPixels(twips, twipsPerPixelX);
}

int PixelScale::toPixelsY(double twips) const
{
    return roundToPixels(twips, twipsPerPixelY);
}

}  // namespace tabulo
