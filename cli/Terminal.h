// Drawing a symbol in a terminal, quiet zone included, as text a phone
// camera reads from the screen.
#pragma once

#include "cli/Options.h"

#include <functional>
#include <string>

// Modules of the quiet zone on each side, unless --margin says otherwise.
inline constexpr int kQuietModules = 4;

// The symbol of `size` modules (isDark(row, column), 0-based) with a quiet
// zone of `quiet` modules, one text line per output line:
//   Utf8   two module rows per line: the upper and lower half blocks, the full
//          block and the space, the glyph being the dark part. With `colours`
//          every line is also set black on white, so light-on-dark terminals
//          show it the right way round; without, the text suits a light page.
//   Ansi   one module row per line, two spaces per module on a black or white
//          background (colour escapes only, no special characters).
//   Ascii  one module row per line, "##" a dark module and two spaces a light one.
// An odd number of rows leaves the lower half of the last Utf8 line light.
std::string RenderTerminal(TTerminalStyle style, int size, const std::function<bool(int row, int column)>& isDark,
                           bool colours, int quiet = kQuietModules);
