// Pictures that people receive (PNG, JPEG, GIF, BMP) turned into the grey
// pixels the readers take. No toolkit, so the command-line tool's reading
// plugin and the window share it. Every refusal is a value with a reason;
// nothing is allocated for a picture past the size limit.
#pragma once

#include "scan/ScanCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// 100 megapixels is past any phone photo (50 Mpx) yet keeps a picture's
// grey copy and the reader's own copies within a few hundred MB.
inline constexpr std::uint64_t kMaxReadPixels = 100'000'000;
// No picture of that size comes in a larger file; reading stops here.
inline constexpr std::size_t kMaxPictureFileBytes = 256u << 20;

// Decodes the bytes of a PNG, JPEG, GIF or BMP file into one luminance byte
// per pixel (the readers' BT.601 weights); transparent pixels count as
// white paper. Only the first frame of an animated GIF is read. On failure
// returns false and a reason a user can act on ("an SVG drawing, not a
// picture: ...", "the PNG is damaged: ...", "the picture has 2500 megapixels,
// more than the 100 that are read").
bool DecodePicture(std::span<const std::uint8_t> bytes, TGreyPicture* picture, std::string* reason);
