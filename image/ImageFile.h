// Picture files: PNG (libpng), GIF (giflib) and BMP (our own), chosen by the
// file name's extension, written from 24-bit pixel rows. No toolkit: the
// window and the command-line tool share these writers.
#pragma once

#include "image/Pixels.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TImageFormat { None, Png, Gif, Bmp };

// The format named by the extension of the path's file name (from its last
// point on): ".png", ".gif", ".bmp" in any letter case; None otherwise.
TImageFormat ImageFormatOf(std::string_view path);

enum class TSaveResult {
    Written,           // the file holds the picture
    UnknownExtension,  // not .png/.gif/.bmp: nothing written, nothing to report
    Failed,            // nothing changed on disk; *error says why
};

// Writes the picture in the format its extension names:
//   PNG  a palette image of 1, 2, 4 or 8 bits per pixel when the picture
//        has at most 256 colours (two colours: 1 bit), else 24-bit RGB;
//        the pixels are exactly the picture's either way;
//   GIF  87a, one frame, the fixed 216-colour palette of six levels per
//        component (each component c becomes 51 * ((c + 3) / 51)), no
//        dithering, in a 256-entry colour table (entries 216..255 black);
//   BMP  24-bit Windows bitmap, bottom-up, BGR.
// The bytes go to a temporary file in the target's folder that is renamed
// over the target only when complete, so a failure leaves an existing file
// as it was. An empty picture fails. *error reads
// Cannot write "<path>": <reason>.
TSaveResult SaveImage(const TPixels& picture, const std::string& path, std::string* error = nullptr);

// The same with the format given, whatever the extension; None writes nothing.
TSaveResult SaveImageAs(const TPixels& picture, const std::string& path, TImageFormat format,
                        std::string* error = nullptr);

// The bytes of the file SaveImageAs would write; false, with *reason set,
// when the picture cannot be encoded (none, too large, no format).
bool EncodeImage(const TPixels& picture, TImageFormat format, std::vector<std::uint8_t>& bytes,
                 std::string* reason);

// The file contents of each format; false with *reason set on failure.
bool EncodePng(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason);
bool EncodeGif(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason);
bool EncodeBmp(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason);

// Writes the bytes to the path through a temporary file in its folder that
// replaces the target only when complete (a symbolic link's target is
// replaced, the link kept). False with *reason set, leaving the disk as it was.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* reason);
