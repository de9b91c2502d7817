// Reading a logo file into RGBA pixels without a toolkit, for the
// command-line tool: PNG, JPEG, GIF (the first frame) and BMP. An SVG is
// refused by name: drawing one needs the toolkit, which the window has.
#pragma once

#include "image/Picture.h"

#include <cstdint>
#include <span>
#include <string>

// A logo covers at most a 30 % square of a 177-module symbol; at zoom 10
// that is 550 pixels a side. 4096 x 4096 leaves room for any sharp logo and
// refuses a decompression bomb before a byte of it is inflated.
inline constexpr std::int64_t kMaxLogoPixels = std::int64_t{4096} * 4096;
inline constexpr std::int64_t kMaxLogoFileBytes = std::int64_t{64} << 20;

// The text of a refusal for a picture of width x height; empty when allowed.
std::string LogoSizeRefusal(std::int64_t width, std::int64_t height);

// Decodes PNG bytes; false with a reason a user can act on.
bool DecodeLogoPng(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason);

// Decodes PNG, JPEG, GIF or BMP bytes by their content; false with a
// reason, and `logo` unchanged, for anything else or past kMaxLogoPixels
// (checked from the header, before pixels are allocated).
bool DecodeLogo(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason);

// Reads and decodes a logo file of at most kMaxLogoFileBytes.
bool LoadLogoFile(const std::string& path, TLogoImage& logo, std::string& reason);
