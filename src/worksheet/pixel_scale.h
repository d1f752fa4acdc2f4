#pragma once

namespace tabulo {

// Twips to screen pixels and back. The window gives every place and size in
// twips; this is the one place that knows the screen's twips per pixel
// (1440 / logical dots per inch), so nothing else converts on its own.
struct PixelScale {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;

    static PixelScale fromDpi(double dpiX, double dpiY);
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    double toTwipsX(int pixels) const { return pixels * twipsPerPixelX; }
    double toTwipsY(int pixels) const { return pixels * twipsPerPixelY; }
};

}  // namespace tabulo
