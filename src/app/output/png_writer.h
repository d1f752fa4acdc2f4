#pragma once

#include <QByteArray>
#include <QImage>

namespace tabulo {

// A picture of grey levels (QImage::Format_Grayscale8) as a PNG file's
// bytes, empty when it cannot be encoded. A sheet is mostly runs of white:
// rows go unfiltered and zlib's fastest level packs them, which makes a file
// about the size the thorough settings give in a small part of the time
// (the general writer tries every row filter on every row).
QByteArray GreyPngBytes(const QImage& grey);

}  // namespace tabulo
