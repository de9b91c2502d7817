// BMP: a 24-bit Windows bitmap with the 40-byte info header, rows bottom-up
// in B, G, R order, each padded to 4 bytes.
#include "image/ImageFile.h"

#include <cstring>

namespace {

// The file header is 'BM', the size, the reserved field and the data offset: 2 + 4 + 4 + 4 bytes.
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

// Little-endian, as BMP requires. Advances the caller's pointer past the two bytes.
void Put16(std::uint8_t*& p, std::uint32_t v)
{
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t*& p, std::uint32_t v)
{
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

}  // namespace

bool EncodeBmp(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras)
{
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded to 16.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(picture.Width) * 3 + 3) & ~std::uint64_t(3);
    const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(picture.Height);
    // The total is kept to 0x7FFFFFFF, so every size field fits a signed 32-bit value.
    if (imageBytes + kFileHeaderBytes + kInfoHeaderBytes > 0x7FFFFFFF) {
        if (reason != nullptr) *reason = "The picture is too large for a BMP file";
        return false;
    }
    const auto offset = kFileHeaderBytes + kInfoHeaderBytes;
    // Zero-filled, so the row padding needs no writes.
    bytes.assign(offset + imageBytes, 0);
    std::uint8_t* p = bytes.data();
    *p++ = 'B';
    *p++ = 'M';
    Put32(p, static_cast<std::uint32_t>(bytes.size()));
    Put32(p, 0);  // reserved
    Put32(p, offset);
    Put32(p, kInfoHeaderBytes);
    Put32(p, static_cast<std::uint32_t>(picture.Width));
    Put32(p, static_cast<std::uint32_t>(picture.Height));  // positive: bottom-up
    Put16(p, 1);                                            // planes
    Put16(p, 24);                                           // bits per pixel
    Put32(p, 0);                                            // uncompressed
    Put32(p, static_cast<std::uint32_t>(imageBytes));
    Put32(p, static_cast<std::uint32_t>(extras.PixelsPerMetre));
    Put32(p, static_cast<std::uint32_t>(extras.PixelsPerMetre));
    Put32(p, 0);  // colours used
    Put32(p, 0);  // important colours
    // A positive height in the header means the bottom row comes first.
    for (int y = picture.Height - 1; y >= 0; --y) {
        const std::uint8_t* in = picture.Row(y);
        std::uint8_t* out = p;
        for (int x = 0; x < picture.Width; ++x, in += 3, out += 3) {
            // BMP stores blue first, so the input row holds red, green, blue and the bytes are
            // reversed.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        // Steps over the whole padded row; the padding bytes stay zero.
        p += rowBytes;
    }
    return true;
}
