// Picture files: PNG (libpng), GIF (giflib) and BMP (our own), written from
// 24-bit pixel rows, and SVG, PDF and EPS (image/VectorOutput.h), written from
// the same picture as geometry; chosen by the file name's extension. No toolkit: the
// window and the command-line tool share these writers.
#pragma once

#include "image/Picture.h"
#include "image/Pixels.h"
#include "image/VectorOutput.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TImageFormat { None, Png, Gif, Bmp, Svg, Pdf, Eps };

// Every picture format once, in the order the save dialog lists them. The
// suffix is both the file extension and the command line's --format word.
struct TImageFormatInfo {
    TImageFormat Format;
    const char* Name;    // "PNG"
    const char* Suffix;  // "png"
    const char* Filter;  // "PNG Image (*.png)", the save dialog's line (translated by the window)
};
std::span<const TImageFormatInfo> ImageFormats();

// The format whose suffix is `suffix` in any letter case; None otherwise.
TImageFormat ImageFormatBySuffix(std::string_view suffix);
// "png" for Png; "?" for None.
const char* ImageFormatSuffix(TImageFormat format);

// The format named by the extension of the path's file name (from its last
// point on): ".png", ".gif", ".bmp", ".svg", ".pdf", ".eps" in any letter
// case; None otherwise.
TImageFormat ImageFormatOf(std::string_view path);
bool IsVectorFormat(TImageFormat format);

enum class TSaveResult {
    Written,           // the file holds the picture
    UnknownExtension,  // none of the six extensions: nothing written, nothing to report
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

// The bytes of a picture in any format: the raster formats from `raster`
// (or, when it is empty, from the geometry of a `symbol` without captions),
// the vector formats from `symbol` (the same picture as geometry,
// TQRCode::Picture) at the printed size and background of `options`. A PDF
// with captions comes from the registered text renderer, which embeds the
// font; without one it fails. False with *reason set on failure.
bool EncodePicture(const TPixels& raster, const TSymbolPicture* symbol, TImageFormat format,
                   const TVectorOptions& options, std::vector<std::uint8_t>& bytes, std::string* reason);

// SaveImageAs for every format, through EncodePicture.
TSaveResult SavePictureAs(const TPixels& raster, const TSymbolPicture* symbol, const std::string& path,
                          TImageFormat format, const TVectorOptions& options, std::string* error = nullptr);

// What the raster files record beside their pixels: the resolution a print
// or layout program places them at (PNG pHYs, BMP pixels per metre; 3780 is
// 96 dpi), and the colour drawn transparent (PNG tRNS, GIF transparent
// index; BMP has none).
inline constexpr int kDefaultPixelsPerMetre = 3780;
struct TRasterExtras {
    int PixelsPerMetre = kDefaultPixelsPerMetre;
    bool Transparent = false;
    TColor TransparentColor = clWhite;
    // Opacity of the pixels of these two colours (PNG only); Transparent
    // makes the background's 0.
    TColor ForeColor = clBlack;
    std::uint8_t ForeAlpha = 0xFF;
    std::uint8_t BackAlpha = 0xFF;
};

// The extras of a picture saved with `options` and the given colours.
TRasterExtras RasterExtras(const TVectorOptions& options, TColor background, TColor foreground = clBlack);

// The file contents of each format; false with *reason set on failure.
bool EncodePng(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras = {});
// The same PNG bytes made from the geometry of a picture without captions,
// a row at a time, without the picture's pixels in memory.
bool EncodePng(const TSymbolPicture& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras = {});
bool EncodeGif(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras = {});
bool EncodeBmp(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras = {});

// Writes the bytes to the path through a temporary file in its folder that
// replaces the target only when complete and flushed to disk (a symbolic
// link's target is replaced, the link kept). A device, FIFO or socket (or a
// link to one) is written in place and never replaced; a folder and a
// write-protected file are refused. False with *reason set, leaving the disk
// as it was.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* reason);

// The same inside an open folder, for a plain file name, following no
// symbolic link: a link of that name is replaced itself, never its target.
// Without flushNew only a file that replaces another is flushed before the
// rename, and the folder is not flushed after it (a flush costs a disk round
// trip, many times the writing of a picture): the caller flushes the
// folder's file system once at the end (syncfs).
bool WriteFileInFolder(int folder, const std::string& name, const std::vector<std::uint8_t>& bytes,
                       std::string* reason, bool flushNew = true);

// A folder opened for WriteFileInFolder; -1 with errno set on failure.
int OpenOutputFolder(const std::string& folder);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written
// before they end the process as they would have; signals the process
// ignores stay ignored. For a program whose only job is writing files.
void RemoveTemporaryFilesOnSignals();
