#pragma once

namespace tabulo {

// What the user last chose for print, PDF and pictures, offered again the
// next time and remembered from one run to the next.
struct OutputOptions {
    // 用紙の幅に合わせる; else 100 %.
    bool fitWidth = true;
    // The file's name above each page and its number below.
    bool headerFooter = false;
    // PNG pictures: device pixels to a screen pixel, 1 to 3.
    int imageFactor = 1;
    // Pictures on a transparent ground; else white.
    bool transparent = false;

    static constexpr int kMaxImageFactor = 3;

    bool operator==(const OutputOptions&) const = default;
};

}  // namespace tabulo
