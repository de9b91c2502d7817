// Terminal renderings of a symbol.
#include "cli/Terminal.h"

namespace {

constexpr const char* kUpperHalf = "\u2580";  // ▀
constexpr const char* kLowerHalf = "\u2584";  // ▄
constexpr const char* kFullBlock = "\u2588";  // █
constexpr const char* kBlackOnWhite = "\x1b[30;107m";
constexpr const char* kDarkCell = "\x1b[40m";
constexpr const char* kLightCell = "\x1b[107m";
constexpr const char* kReset = "\x1b[0m";

}  // namespace

std::string RenderTerminal(TTerminalStyle style, int size, const std::function<bool(int, int)>& isDark, bool colours,
                           int quiet)
{
    // The picture's side includes the quiet zone on both sides; for example, size 21 with quiet 4
    // gives 29.
    const int side = size + 2 * quiet;
    // Rows and columns of the picture, the quiet zone light.
    auto dark = [&](int y, int x) {
        const int r = y - quiet, c = x - quiet;
        return r >= 0 && r < size && c >= 0 && c < size && isDark(r, c);
    };
    std::string text;
    switch (style) {
    case TTerminalStyle::Utf8:
        // The reserve covers (side+1)/2 lines, each of up to side three-byte glyphs plus room for
        // the colour escapes and newline.
        text.reserve(static_cast<std::size_t>((side + 1) / 2 * (side * 3 + 16)));
        for (int y = 0; y < side; y += 2) {
            if (colours) text += kBlackOnWhite;
            for (int x = 0; x < side; ++x) {
                // Past the last row, lower is false. With side 29 this gives 15 lines, and the
                // last line draws only row 28 in its upper halves.
                const bool upper = dark(y, x), lower = y + 1 < side && dark(y + 1, x);
                text += upper && lower ? kFullBlock : upper ? kUpperHalf : lower ? kLowerHalf : " ";
            }
            if (colours) text += kReset;
            text += '\n';
        }
        break;
    case TTerminalStyle::Ansi:
        for (int y = 0; y < side; ++y) {
            // Starting last at -1 forces a colour escape on each row's first cell; after that, an
            // escape is written only where the colour changes.
            int last = -1;
            for (int x = 0; x < side; ++x) {
                const int d = dark(y, x) ? 1 : 0;
                if (d != last) text += d ? kDarkCell : kLightCell;
                last = d;
                text += "  ";
            }
            // The reset ends every row, so the background colour does not run past the line.
            text += kReset;
            text += '\n';
        }
        break;
    case TTerminalStyle::Ascii:
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) text += dark(y, x) ? "##" : "  ";
            text += '\n';
        }
        break;
    // None yields an empty string.
    case TTerminalStyle::None: break;
    }
    return text;
}
