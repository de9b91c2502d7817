// The scan check: does a picture read back as its payload in two
// independent readers (zxing-cpp and zbar), and do its colours suit phone
// cameras? No toolkit: the picture is a view of 24-bit pixel rows, exactly as
// shown or written, captions and colours included.
#pragma once

#include "image/Font.h"
#include "image/Pixels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Looks one of the texts below up in the reader's language; context and
// text are as marked TRANSLATABLE in ScanCheck.cpp, placeholders %1, %2 are
// filled in afterwards. None keeps the English texts.
using TTextLookup = std::function<std::string(const char* context, const char* text)>;

// What one reader made of the picture.
struct TReading {
    std::string Reader;   // "zxing-cpp" or "zbar"
    bool Found = false;   // it found and decoded a QR Code
    std::string Text;     // what it shows, UTF-8 (raw bytes for binary payloads)
};

enum class TScanVerdict {
    Scans,        // both readers give exactly the payload
    MisReads,     // a reader gives other text
    DoesNotScan,  // a reader finds nothing
};

struct TScanResult {
    TScanVerdict Verdict = TScanVerdict::DoesNotScan;
    std::vector<TReading> Readings;  // zxing-cpp, then zbar
    // One line for a status bar: "Scans", "Does not scan" or
    // "zbar reads: …" with what the reader showed.
    std::string Summary;
    // Which reader did what, for a tooltip or a second line.
    std::string Explanation;
};

// The picture as both readers see it: one luminance byte per pixel (the
// BT.601 weights zxing-cpp uses for RGB), rows packed.
struct TGreyPicture {
    std::vector<std::uint8_t> Pixels;
    int Width = 0;
    int Height = 0;
};
TGreyPicture ToGrey(const TPixels& picture);

// Decodes the picture with both readers and compares with the payload
// bytes. UTF-8 payloads are compared as text, as a reader shows it (so an
// undeclared character set that a reader guesses wrong counts as a misread);
// other payloads byte for byte. Readers look for dark modules on a light
// background only, as phone cameras mostly do.
TScanResult CheckScan(const TGreyPicture& picture, const std::string& payload, const TTextLookup& lookup = {});
inline TScanResult CheckScan(const TPixels& picture, const std::string& payload, const TTextLookup& lookup = {})
{
    return CheckScan(ToGrey(picture), payload, lookup);
}

// WCAG 2 relative luminance of a 0x00BBGGRR colour, 0 (black) to 1 (white),
// and the contrast ratio of two colours, 1 to 21.
double RelativeLuminance(TColor color);
double ContrastRatio(TColor a, TColor b);

// Advice on the module and background colours, known before any decoding.
struct TColourAdvice {
    double Contrast = 21;
    bool LowContrast = false;   // below 3 : 1
    bool LightOnDark = false;   // modules lighter than the background
    std::string Summary;        // "" when the colours are fine
    std::string Explanation;
};
TColourAdvice AdviseColours(TColor fore, TColor back, const TTextLookup& lookup = {});

// What to change when a picture does not scan, the likeliest cause first:
// "modules of 1 px: choose Zoom 3 or more", "contrast 1.8 : 1: darker
// foreground" (or "lighter background" where the foreground is dark
// already), "light modules on dark: swap the colours". Empty when none of
// these is the matter. modulePixels is the zoom.
std::vector<std::string> AdviseFixes(int modulePixels, TColor fore, TColor back, const TTextLookup& lookup = {});
