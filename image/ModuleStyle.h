// How dark modules and finder eyes are drawn. Square is the standard's
// picture and the default; the other shapes keep every module's centre dark,
// which is where readers sample it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class TModuleStyle : std::uint8_t {
    Square,   // whole modules; runs merge into rectangles
    Rounded,  // connected shapes; a corner is rounded where the modules around it are light
    Dots,     // one circle per module, kDotDiameter across
};

// Finder eyes are never circles: readers built on ZXing look for square rings.
enum class TFinderStyle : std::uint8_t {
    Square,
    Rounded,  // rounded squares with straight sides
};

// Below this zoom a rounded corner or a dot has too few pixels to be seen or
// read reliably: the raster (and so every file) is drawn square instead.
inline constexpr int kMinStyledZoom = 3;

// Dot diameter in modules: large enough for readers that sample a module's
// middle third, small enough to read as dots.
inline constexpr double kDotDiameter = 0.85;

// Lower-case names as the command line, batch files and settings use them.
const char* ModuleStyleName(TModuleStyle style);
const char* FinderStyleName(TFinderStyle style);
std::optional<TModuleStyle> ParseModuleStyle(std::string_view name);
std::optional<TFinderStyle> ParseFinderStyle(std::string_view name);
