/*
 * Writes a grey picture as a minimal PNG, built by hand with zlib. The file holds the signature,
 * an IHDR chunk for eight-bit grey samples, one IDAT chunk with every row deflated at the fastest
 * level, and an empty IEND chunk. The chunk helper writes each length and CRC big-endian.
 */
#include "app/output/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tabulo {

namespace {

// Most significant byte first: 0x0000012C gives the bytes 00 00 01 2C.
void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value >> 24U));
    out.append(static_cast<char>(value >> 16U));
    out.append(static_cast<char>(value >> 8U));
    out.append(static_cast<char>(value));
}

// A chunk: its length, type and data, and the CRC of type and data.
void appendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the type's offset is noted
    // before either is appended.
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + typeAt);
    // The CRC starts from zero and runs over the four type bytes plus the data, read back from the
    // output where they were just appended.
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

QByteArray GreyPngBytes(const QImage& grey)
{
    // Any other format, or a null picture, gives empty bytes rather than rows of the wrong size.
    if (grey.format() != QImage::Format_Grayscale8 || grey.isNull())
        return {};
    const auto width = static_cast<std::uint32_t>(grey.width());
    const auto height = static_cast<std::uint32_t>(grey.height());

    QByteArray header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.append(static_cast<char>(8));  // bits a sample
    header.append(static_cast<char>(0));  // grey levels
    header.append(static_cast<char>(0));  // deflate
    header.append(static_cast<char>(0));  // rows filtered by type
    header.append(static_cast<char>(0));  // not interlaced

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return {};
    // Each row is its filter type (none) and its samples.
    const uLong raw = (uLong{width} + 1) * uLong{height};
    // deflateBound gives the most bytes deflate can produce for the raw size, so the stream fits
    // in this one buffer; a 100 x 50 picture has 101 x 50 = 5050 raw bytes.
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, raw)), Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    std::array<Bytef, 1> none{0};
    bool ok = true;
    // Each row goes in as two inputs: the filter byte 0, then `width` bytes of its scan line,
    // since a QImage line may be padded past its width.
    for (std::uint32_t y = 0; ok && y < height; ++y) {
        stream.next_in = none.data();
        stream.avail_in = 1;
        ok = deflate(&stream, Z_NO_FLUSH) == Z_OK;
        stream.next_in = const_cast<Bytef*>(grey.constScanLine(static_cast<int>(y)));
        stream.avail_in = width;
        ok = ok && deflate(&stream, Z_NO_FLUSH) == Z_OK;
    }
    // Z_FINISH must end the stream; that failing, or any earlier error, gives empty bytes.
    ok = ok && deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // total_out is the packed size; the buffer is cut to it, and deflateEnd frees zlib's state on
    // success and on failure alike.
    packed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    if (!ok)
        return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace tabulo
