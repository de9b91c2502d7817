// Picture geometry shared by the drawing and the writers: the size limits
// of a picture and the quiet zone.
#pragma once

#include <cstdint>

// The largest picture a run draws: no side beyond 32767 pixels (what image
// files and toolkits take) and at most 64 million pixels (192 MiB). Larger
// pictures are refused before any memory is taken for them.
inline constexpr std::int64_t kMaxPictureSide = 32767;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;

// Whether a picture of width x height pixels is within both limits (an
// empty or negative size is not refused here).
constexpr bool WithinPictureLimits(std::int64_t width, std::int64_t height)
{
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

// The standard's quiet zone: four light modules on each side of a symbol.
inline constexpr int kStandardQuietZone = 4;
// Wider quiet zones help no reader; the bound keeps a terminal drawing and
// the pixel arithmetic small.
inline constexpr int kMaxQuietZone = 100;
