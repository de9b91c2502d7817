// The caption plugin's boundary: a table of plain C functions over plain
// structs, UTF-8 as pointer and length, pixels as a buffer. The tool and the
// plugin each link their own C++ run-time, so no C++ object crosses it.
// Change kTextPluginAbi whenever a struct or function here changes.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

inline constexpr std::uint32_t kTextPluginAbi = 3;

// TFont as plain data; the name is UTF-8, not terminated.
struct TTextPluginFont {
    const char* Name;
    std::size_t NameSize;
    std::int32_t Height;  // as TFont::Height
    std::int32_t Charset;
    std::int32_t Color;   // 0x00BBGGRR
    std::uint8_t Bold, Italic, Underline, StrikeOut;
};

// 24-bit R, G, B rows, Stride bytes apart.
struct TTextPluginPixels {
    std::uint8_t* Bits;
    std::int32_t Width, Height;
    std::ptrdiff_t Stride;
};

struct TTextPluginFacts {
    std::int32_t Ascent, PixelSize;
    char PostScriptName[256];  // terminated; empty when unknown
};

struct TTextPluginCaption {
    const char* Text;
    std::size_t TextSize;
    std::int32_t X, Y, Ascent, PixelSize;
    TTextPluginFont Font;
};

// TOutlineElement as plain data: Kind 0 move, 1 line, 2 cubic curve, 3 close.
struct TTextPluginOutlineElement {
    std::uint8_t Kind;
    float X[3], Y[3];
};

// TSymbolPicture and TVectorOptions as plain data.
struct TTextPluginPicture {
    std::int32_t Width, Height, Zoom, Left, Top, Modules;
    const std::uint8_t* Dark;  // Modules * Modules, row by row, 1 = dark
    std::int32_t Fore, Back;
    const TTextPluginCaption* Captions;
    std::size_t CaptionCount;
    double PixelMm;
    std::uint8_t Transparent;
    std::uint8_t Style, Finder;  // TModuleStyle and TFinderStyle as drawn
    // The logo (TLogoPlacement): LogoWidth x LogoHeight straight-alpha RGBA
    // pixels, the square they are fitted into, and the light alignment
    // modules over it as (row, column) pairs. LogoRgba nullptr: no logo.
    const std::uint8_t* LogoRgba;
    std::int32_t LogoWidth, LogoHeight, LogoX, LogoY, LogoSide;
    const std::int32_t* LogoLight;
    std::size_t LogoLightCount;
};

// Every function that can fail returns nullptr on success, else a reason
// (UTF-8, terminated) valid until the next call into the plugin.
struct TTextPlugin {
    std::uint32_t Abi;   // kTextPluginAbi
    std::uint32_t Size;  // sizeof(TTextPlugin)
    // Starts what the fonts need (an offscreen GUI application) unless one
    // runs; first call before any other.
    const char* (*Start)();
    // Ends what Start started; the toolkit must see it end before the
    // process's exit handlers run.
    void (*End)();
    std::int32_t (*TextWidth)(const TTextPluginFont* font, const char* text, std::size_t size);
    std::int32_t (*TextHeight)(const TTextPluginFont* font, const char* text, std::size_t size);
    // Characters in the font colour, cell's top-left at (x, y); the cell's
    // background stays.
    const char* (*DrawText)(const TTextPluginPixels* pixels, std::int32_t x, std::int32_t y,
                            const TTextPluginFont* font, const char* text, std::size_t size);
    void (*Facts)(const TTextPluginFont* font, TTextPluginFacts* facts);
    // A PDF of the picture with its captions as text; *data and *size stay
    // valid until the next call.
    const char* (*PdfWithText)(const TTextPluginPicture* picture, const std::uint8_t** data, std::size_t* size);
    // The text's outline (TTextRenderer::TextOutline); *elements and *count
    // stay valid until the next call.
    const char* (*TextOutline)(const TTextPluginFont* font, std::int32_t pixelSize, const char* text, std::size_t size,
                               const TTextPluginOutlineElement** elements, std::size_t* count);
};

}  // extern "C"

// Exported by each plugin: the project version it was built from, which
// must equal the tool's.
#define OVISTREL_PLUGIN_VERSION_SYMBOL "OvistrelPluginVersion"
// Exported by the caption plugin: const TTextPlugin* OvistrelTextPlugin().
#define OVISTREL_TEXT_PLUGIN_SYMBOL "OvistrelTextPlugin"
